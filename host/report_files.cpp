/*
 * Turns the name the user gave into the report's two file paths, checks that their folder can take
 * a new file, and saves both files. Each file is first written to a free ".part" name beside its
 * target and then moved into place. WriteBeside is where the new files are made. CheckReportFolder
 * calls it with empty text as a probe and removes the result.
 */
#include "host/report_files.h"

#include <string_view>

#include "platform/durable_files.h"

namespace tolva::host {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// The folder part of a path, "." for a bare name.
std::string FolderOf(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    // For "out/r.html" the folder is "out". A separator at the front, as in "/r.html", is kept,
    // giving "/".
    if (IsSeparator(path[i - 1])) return i == 1 ? path.substr(0, 1) : path.substr(0, i - 1);
  }
  return ".";
}

// A new file beside `target` holding `text`: its name is free at the time
// (an earlier save that died may have left one behind), so nothing of
// anyone's is overwritten.
bool WriteBeside(const std::string& target, const std::string& text, std::string& written,
                 std::string& error) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    // The names tried are TARGET.part, then TARGET.part1 up to TARGET.part9.
    written = target + ".part" + (attempt == 0 ? "" : std::to_string(attempt));
    if (platform::Exists(written)) continue;
    // Only names that are taken are skipped. A write that fails ends the search without trying the
    // next name.
    if (platform::WriteNewFile(written, text, error)) return true;
    error = "cannot write " + written + ": " + error;
    return false;
  }
  error = "cannot write " + target + ": too many unfinished saves beside it";
  return false;
}

}  // namespace

ReportFiles ReportFilesFor(const std::string& requested, const std::string& defaultStem) {
  std::string base = requested;
  if (base.empty()) {
    base = defaultStem;
  } else if (IsSeparator(base.back()) || platform::IsFolder(base)) {
    // When "out" is an existing folder, this gives "out/" followed by the default stem.
    if (!IsSeparator(base.back())) base += '/';
    base += defaultStem;
  }
  for (const char* ext : {".html", ".htm", ".json"}) {
    // At most one extension is stripped: "r.htm" becomes "r", which gives "r.html" and "r.json".
    if (base.ends_with(ext)) {
      base.resize(base.size() - std::char_traits<char>::length(ext));
      break;
    }
  }
  return {base + ".html", base + ".json"};
}

bool CheckReportFolder(const ReportFiles& files, std::string& error) {
  const std::string folder = FolderOf(files.html);
  if (!platform::IsFolder(folder)) {
    error = "the folder " + folder + " does not exist";
    return false;
  }
  std::string probe;
  if (!WriteBeside(files.html, "", probe, error)) {
    error = "cannot write into the folder " + folder + ": " + error;
    return false;
  }
  platform::RemoveFile(probe);
  return true;
}

std::vector<std::string> ExistingReportFiles(const ReportFiles& files) {
  std::vector<std::string> existing;
  for (const auto* path : {&files.html, &files.json}) {
    if (platform::Exists(*path)) existing.push_back(*path);
  }
  return existing;
}

bool SaveReportFiles(const ReportFiles& files, const std::string& html, const std::string& json,
                     std::string& error) {
  std::string htmlPart;
  std::string jsonPart;
  if (!WriteBeside(files.html, html, htmlPart, error)) return false;
  if (!WriteBeside(files.json, json, jsonPart, error)) {
    // The HTML part is removed so that no stray part file is left when the JSON part cannot be
    // written.
    platform::RemoveFile(htmlPart);
    return false;
  }
  // Both part files exist before either target is touched, and the HTML file is put in place
  // first.
  for (const auto& [part, target] :
       {std::pair{&htmlPart, &files.html}, std::pair{&jsonPart, &files.json}}) {
    if (!platform::PutInPlace(*part, *target, error)) {
      error = "cannot replace " + *target + ": " + error;
      platform::RemoveFile(htmlPart);
      platform::RemoveFile(jsonPart);
      return false;
    }
  }
  return true;
}

bool ReadEarlierReportFile(const std::string& path, protocol::EarlierReport& earlier,
                           std::string& error) {
  // A report of every step is some 40 kB; four megabytes is room for any.
  constexpr std::size_t kLimit = 4 << 20;
  std::string text;
  std::string reason;
  if (!platform::ReadWholeFile(path, kLimit, text, reason) ||
      !protocol::ReadEarlierReport(text, earlier, reason)) {
    // The reason comes from whichever step failed, reading the file or parsing it.
    error = "cannot compare with " + path + ": " + reason;
    return false;
  }
  // The path is recorded only after the report has been read and parsed.
  earlier.file = path;
  return true;
}

}  // namespace tolva::host
