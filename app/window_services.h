#pragma once

// What the checker window is given by the program that creates it. Tests
// give their own machine, documents, drawings and browser.

#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "protocol/connection_doctor.h"

namespace tolva::link {
class PortDiscovery;
class LinkFacade;
}  // namespace tolva::link

namespace tolva::platform {
class LongWaitClock;
}

namespace tolva::protocol {
class Connection;
class BoardPower;
}  // namespace tolva::protocol

namespace tolva::support {
class ProgramInformation;
}  // namespace tolva::support

namespace tolva::app {

struct WindowServices {
  link::PortDiscovery* discovery = nullptr;
  link::LinkFacade* link = nullptr;              // the programmer link
  protocol::Connection* connection = nullptr;    // identifying the board over that link
  protocol::BoardPower* power = nullptr;         // the one owner of what is powered on the board
  platform::LongWaitClock* waitClock = nullptr;  // the link's waits; tells when one is long
  // The program's version and build date, for the about box.
  support::ProgramInformation* information = nullptr;
  // Folder holding the instruction documents TEST_00 .. TEST_06.
  QString documentsRoot = QStringLiteral(":/documents");
  QPixmap schematic;  // pictures in place of the drawings; null: the built-in drawings
  QPixmap assembly;
  QString iconsRoot = QStringLiteral(":/icons");
  // Opens a page in the desktop's browser; empty: the desktop services.
  std::function<void(const QUrl&)> openUrl;
  // Asks where a bring-up report goes (the suggested file name given, which
  // ends in ".pdf" for a PDF copy); an empty answer saves nothing. Empty: a
  // save dialog.
  std::function<QString(const QString&)> chooseReportPath;
  // Asks before something is replaced (the question given); true to go on.
  // Empty: a question box.
  std::function<bool(const QString&)> ask;
  // Asks for an earlier report's JSON file to compare with; empty answer:
  // none. Empty: an open dialog.
  std::function<QString()> chooseEarlierReport;
  // Where a report goes under its own name when nobody chose one (the save
  // dialog cancelled, or a signal or the session's end took it away).
  // Empty: the user's documents folder, else home.
  QString unattendedReportFolder;
  // The connection doctor's findings on this computer, given the port the
  // window holds open (empty: none); empty: the program has no doctor here,
  // and the window offers none.
  std::function<std::vector<protocol::Finding>(const std::string&)> diagnose;
  // The board is the program's own model: a bring-up report then carries no
  // findings of this computer, which say nothing about that board.
  bool virtualBoard = false;
  // What a meter reads at a point of the virtual board ("TP4", "X2:17"): the
  // test bed's meter reads it at the point the guided check names. Empty
  // with a real board.
  std::function<double(const std::string& point)> pointVolts;
};

}  // namespace tolva::app
