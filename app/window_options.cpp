/*
 * Turns the window program's command line into its options. The parser knows the program's own
 * options and also, hidden from help, those that Qt's application object reads, so that these pass
 * without an error. The arguments first go through SplitVirtualBoard, are then parsed, and are
 * then checked by RefusedValue. Any error from the parse or the check ends up as text in
 * program.error.
 */
#include "app/window_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace tolva::app {

namespace {

const QString kVirtualBoard = QStringLiteral("virtual-board");
const QString kVirtualBoardProfile = QStringLiteral("virtual-board-profile");
const QString kTrace = QStringLiteral("trace");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kPlatform = QStringLiteral("platform");

// The options QGuiApplication and QApplication read themselves.
const QStringList kToolkitValueOptions{kPlatform,
                                       QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),
                                       QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"),
                                       QStringLiteral("qwindowicon"),
                                       QStringLiteral("qwindowtitle"),
                                       QStringLiteral("session"),
                                       QStringLiteral("display"),
                                       QStringLiteral("geometry"),
                                       QStringLiteral("style"),
                                       QStringLiteral("stylesheet"),
                                       QStringLiteral("qmljsdebugger")};
// The toolkit's options that take no value.
const QStringList kToolkitFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                QStringLiteral("nograb"), QStringLiteral("dograb"),
                                QStringLiteral("sync")};

QCommandLineOption Hidden(QCommandLineOption option) {
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

void AddOptions(QCommandLineParser& parser) {
  // Qt's single-dash options are whole words ("-platform", not "-p -l ...").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}));
  parser.addOption(QCommandLineOption(kVersion));
  parser.addOption(QCommandLineOption(kVirtualBoard));
  // The option that SplitVirtualBoard makes from --virtual-board=PROFILE; users write only the "="
  // form.
  parser.addOption(Hidden(QCommandLineOption(kVirtualBoardProfile, {}, QStringLiteral("PROFILE"))));
  parser.addOption(QCommandLineOption(kTrace, {}, QStringLiteral("FILE")));
  for (const QString& name : kToolkitValueOptions) {
    parser.addOption(Hidden(QCommandLineOption(name, {}, QStringLiteral("VALUE"))));
  }
  for (const QString& name : kToolkitFlags) parser.addOption(Hidden(QCommandLineOption(name)));
}

// --virtual-board stands alone or carries a profile after "=", which
// QCommandLineParser cannot say of one option: the form with a profile
// becomes an option of its own.
QStringList SplitVirtualBoard(const QStringList& arguments) {
  QStringList result;
  bool optionsEnded = false;
  for (const QString& word : arguments) {
    // From a "--" on, that word and every later one pass through unchanged.
    optionsEnded = optionsEnded || word == QStringLiteral("--");
    const auto equals = word.indexOf(QLatin1Char('='));
    const QString name = word.left(equals);
    // equals > 0 needs an '=' with at least one character before it; a word with no '=' gives -1
    // and fails here.
    if (!optionsEnded && equals > 0 &&
        (name == QStringLiteral("--virtual-board") || name == QStringLiteral("-virtual-board"))) {
      // --virtual-board=lab.ini becomes --virtual-board-profile=lab.ini, and a bare
      // --virtual-board= becomes --virtual-board-profile= with an empty value.
      result << QStringLiteral("--") + kVirtualBoardProfile + word.mid(equals);
    } else {
      result << word;
    }
  }
  return result;
}

// The first reason the values refuse, or empty.
QString RefusedValue(const QCommandLineParser& parser) {
  // A bare --virtual-board= arrives here as a profile that is set but empty.
  if (parser.isSet(kVirtualBoardProfile) && parser.value(kVirtualBoardProfile).isEmpty()) {
    return QStringLiteral("--virtual-board= needs a profile file name");
  }
  if (parser.isSet(kTrace) && parser.value(kTrace).isEmpty()) {
    return QStringLiteral("--trace needs a file name");
  }
  // No positional arguments are taken, and the first one is named in the message.
  if (!parser.positionalArguments().isEmpty()) {
    return QStringLiteral("unexpected argument ") + parser.positionalArguments().constFirst();
  }
  return {};
}

}  // namespace

WindowOptions ParseWindowOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  AddOptions(parser);
  WindowOptions options;
  host::ProgramOptions& program = options.program;
  // A failed parse, such as an unknown option or a value option with nothing after it, leaves
  // every other field at its default.
  if (!parser.parse(SplitVirtualBoard(arguments))) {
    program.error = parser.errorText().toStdString();
    return options;
  }
  program.help = parser.isSet(kHelp);
  program.version = parser.isSet(kVersion);
  // Either form asks for the virtual board; with the bare form the profile stays empty.
  program.virtualBoard = parser.isSet(kVirtualBoard) || parser.isSet(kVirtualBoardProfile);
  program.virtualBoardProfile = parser.value(kVirtualBoardProfile).toStdString();
  program.tracePath = parser.value(kTrace).toStdString();
  // The other fields are still filled in when a value is refused; error stays empty when
  // everything is accepted.
  program.error = RefusedValue(parser).toStdString();
  // Only whether -platform was given is kept here, since Qt reads its value itself.
  options.platformNamed = parser.isSet(kPlatform);
  return options;
}

QString WindowHelpText() {
  // The program's own option help sits between the usage line and the note on Qt's options.
  return QStringLiteral("Usage: tolva-duzere [options]\n") + QString::fromUtf8(host::kOptionsHelp) +
         QStringLiteral(
             "The toolkit's own options (-platform NAME, -style NAME, ...) are "
             "passed to Qt.\n");
}

}  // namespace tolva::app
