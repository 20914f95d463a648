// Tolva Duzere: finds a Norvalis-Tolva programmer board and walks its
// builder through the bring-up tests.

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <cstdio>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/window_font.h"
#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/overlay_device_enumeration.h"
#include "sim/virtual_board_device.h"

namespace {

constexpr const char* kProgram = "tolva-duzere";

void CentreOnScreen(QWidget& window) {
  if (QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const QString noDisplay = tolva::app::MissingDisplayReason();
  if (!noDisplay.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(noDisplay));
    return 1;
  }
  QApplication application(argc, argv);
  tolva::app::InstallFontSubstitutes();
  QApplication::setApplicationName(QStringLiteral("Tolva Duzere"));
  QApplication::setApplicationVersion(QStringLiteral(TOLVA_VERSION));

  QCommandLineParser options;
  options.setApplicationDescription(
      QStringLiteral("Bring-up checker for the Norvalis-Tolva programmer board."));
  options.addHelpOption();
  options.addVersionOption();
  const QCommandLineOption virtualBoard(
      QStringLiteral("virtual-board"),
      QStringLiteral("Add a simulated Tolva board, to try the program without hardware."));
  options.addOption(virtualBoard);
  options.process(application);

  const auto classes = tolva::link::BoardClasses();
  auto systemDevices = tolva::platform::CreateSystemDeviceEnumeration(classes);
  tolva::platform::MemoryDeviceEnumeration simulatedDevices;
  if (options.isSet(virtualBoard)) {
    tolva::sim::AttachVirtualBoard(simulatedDevices, classes, tolva::sim::BoardTransport::kWinUsb);
  }
  tolva::platform::OverlayDeviceEnumeration devices(*systemDevices, simulatedDevices);
  tolva::link::PortDiscovery discovery(devices);

  tolva::app::WindowServices services;
  services.discovery = &discovery;
  tolva::app::TfTolvaDuzere window(services);
  CentreOnScreen(window);
  window.show();
  return QApplication::exec();
}
