#pragma once

// What the checker window is given by the program that creates it. Tests
// give their own machine, documents, drawings and browser.

#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

namespace tolva::link {
class PortDiscovery;
class LinkFacade;
}  // namespace tolva::link

namespace tolva::protocol {
class Connection;
class CommandSet;
}  // namespace tolva::protocol

namespace tolva::app {

struct WindowServices {
  link::PortDiscovery* discovery = nullptr;
  link::LinkFacade* link = nullptr;            // the programmer link
  protocol::Connection* connection = nullptr;  // identifying the board over that link
  protocol::CommandSet* commands = nullptr;    // the tests' commands over that link
  // Folder holding the instruction documents TEST_00 .. TEST_06.
  QString documentsRoot = QStringLiteral(":/documents");
  QPixmap schematic;  // the drawings; null ones are taken from the program's resources
  QPixmap assembly;
  QString iconsRoot = QStringLiteral(":/icons");
  // Opens a page in the desktop's browser; empty: the desktop services.
  std::function<void(const QUrl&)> openUrl;
  // Asks where a bring-up report goes (the suggested file name given); an
  // empty answer saves nothing. Empty: a save dialog.
  std::function<QString(const QString&)> chooseReportPath;
};

}  // namespace tolva::app
