// Renders the checker window against the virtual board into a PNG file:
//   tolva_window_screenshot OUTPUT.png [TAB]
// TAB is the page of the right-hand panel to show (0 tests, 1 schematic, 2 assembly).

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/window_font.h"
#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/memory_device_enumeration.h"
#include "sim/virtual_board_device.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tolva::app::InstallFontSubstitutes();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [TAB]\n", argv[0]);
    return 2;
  }
  tolva::platform::MemoryDeviceEnumeration machine;
  tolva::sim::AttachVirtualBoard(machine, tolva::link::BoardClasses(),
                                 tolva::sim::BoardTransport::kWinUsb);
  tolva::link::PortDiscovery discovery(machine);
  tolva::app::WindowServices services;
  services.discovery = &discovery;
  tolva::app::TfTolvaDuzere window(services);
  if (argc > 2) {
    window.findChild<QTabWidget*>(QStringLiteral("TolvaPageControl"))
        ->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
  }
  window.show();
  QTimer::singleShot(500, &window, [&] {
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
