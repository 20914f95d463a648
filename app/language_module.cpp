#include "app/language_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QTranslator>

namespace tolva::app {

namespace {

const QString kModuleRoot = QStringLiteral("/language");
const QString kCatalogue = QStringLiteral(":/language/tolva-duzere.qm");

// A resource file registered below ":/language" while the module is loaded.
class ResourceFileModule final : public support::LanguageModule {
 public:
  explicit ResourceFileModule(QString path) : path_(std::move(path)) {}
  ~ResourceFileModule() override {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    QResource::unregisterResource(path_, kModuleRoot);
  }
  ResourceFileModule(const ResourceFileModule&) = delete;
  ResourceFileModule& operator=(const ResourceFileModule&) = delete;

  // A module without a catalogue, or with one that does not read, leaves
  // every text built in; its pictures still count.
  void Install() override {
    if (translator_.load(kCatalogue))
      installed_ = QCoreApplication::installTranslator(&translator_);
  }

 private:
  QString path_;
  QTranslator translator_;
  bool installed_ = false;
};

// The program's own file: its resources are the built-in ones.
class OwnFileModule final : public support::LanguageModule {
 public:
  void Install() override {}
};

bool SameFile(const QString& a, const QString& b) {
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

std::unique_ptr<support::LanguageModule> QtLanguageModuleLoader::LoadDataModule(
    const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (SameFile(file, programFile_)) return std::make_unique<OwnFileModule>();
  if (!QFileInfo(file).isFile() || !QResource::registerResource(file, kModuleRoot)) return nullptr;
  return std::make_unique<ResourceFileModule>(file);
}

QString LayoutResource(const QString& builtIn) {
  if (!builtIn.startsWith(QLatin1String(":/"))) return builtIn;
  const QString replaced = QStringLiteral(":/language/") + builtIn.mid(2);
  return QFile::exists(replaced) ? replaced : builtIn;
}

}  // namespace tolva::app
