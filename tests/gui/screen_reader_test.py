"""What a screen reader gets from the running window, through AT-SPI.

Drives the window by its accessible actions, as assistive technology can:
connects to the virtual board (its X1 reads low), runs the X1 test, then
opens the X1 probe and starts it. Checks that the level and the probe's
finding are exposed as their text (the accessible name) with what they are
about as their description, and that a change of either is announced (an
accessible-name change event from that very object).

    screen_reader_test.py   (run by screen_reader_test.sh)
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []
announced = []  # (description, name) of every accessible-name change


def on_name_change(event):
    try:
        source = event.source
        announced.append((source.get_description() or "", source.get_name() or ""))
    except GLib.Error:
        pass  # an object gone meanwhile


def pump(seconds):
    """Delivers the events that come within `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def walk(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Tolva Duzere":
            return app
    return None


def find(role, name=None, description=None, seconds=10):
    """The first object of the program with this role, name and description."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for node in walk(application()):
            try:
                if node.get_role_name() != role:
                    continue
                if name is not None and node.get_name() != name:
                    continue
                if description is not None and node.get_description() != description:
                    continue
                return node
            except GLib.Error:
                continue
        pump(0.2)
    failures.append(f"no {role} named {name!r} described {description!r}")
    return None


def act(role, name, action=0):
    node = find(role, name)
    if node is not None:
        node.get_action_iface().do_action(action)
        pump(0.3)


def expect_value(description, wanted, seconds=10):
    """The object described so says `wanted`, and said so in an announcement."""
    end = time.monotonic() + seconds
    node = None
    while time.monotonic() < end:
        node = find("label", description=description)
        if node is not None and node.get_name() == wanted and (description, wanted) in announced:
            return
        pump(0.2)
    failures.append(
        f"{description!r}: reads {node.get_name() if node else None!r}, wanted {wanted!r}; "
        f"announced: {announced!r}"
    )


def main():
    for _ in range(100):
        if application() is not None:
            break
        time.sleep(0.1)
    else:
        print("FAILED: the program never showed in the accessibility tree")
        return 1
    listener = Atspi.EventListener.new(on_name_change)
    listener.register("object:property-change:accessible-name")

    act("menu item", "USB")  # Действия → Установить связь → USB
    find("list item", "Вход X1").get_action_iface().do_action(0)
    pump(0.3)
    act("menu item", "Выполнить тест")
    expect_value("Уровень на входе X1", "Низкий")
    act("menu item", "Остановить тест")

    act("menu item", "Щуп X1…")
    act("push button", "Начать")
    expect_value("Что под проводом от X1", "низкий уровень всё время")
    act("push button", "Остановить")

    for failure in failures:
        print("FAILED:", failure)
    print(f"screen reader: {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
