#pragma once

// Where a bring-up report goes and how it gets there. A report is two files
// side by side, NAME.html and NAME.json. Before a walk powers anything, the
// folder is tried; at the end both files are written beside their targets,
// flushed, and only then put in their place, so an earlier report of the
// same name is either kept whole or replaced by the new one.

#include <string>
#include <vector>

#include "protocol/report_comparison.h"

namespace tolva::host {

struct ReportFiles {
  std::string html;
  std::string json;
};

// The two files for what the user named: a name with or without ".html",
// ".htm" or ".json"; a folder (one that exists, or a name ending in a
// separator) gets `defaultStem` inside it; nothing gets `defaultStem` in
// the current folder.
ReportFiles ReportFilesFor(const std::string& requested, const std::string& defaultStem);

// Whether the report can be saved there: the folder exists and a file can
// be created in it (tried by creating one and removing it again). When not,
// `error` says why, naming the folder.
bool CheckReportFolder(const ReportFiles& files, std::string& error);

// The report's files that exist already, to ask before replacing them.
std::vector<std::string> ExistingReportFiles(const ReportFiles& files);

// Both files saved, or neither touched: `error` names the file and why.
bool SaveReportFiles(const ReportFiles& files, const std::string& html, const std::string& json,
                     std::string& error);

// An earlier report to compare with, read from its JSON file. When it cannot
// be, `error` says why in a sentence that names the file.
bool ReadEarlierReportFile(const std::string& path, protocol::EarlierReport& earlier,
                           std::string& error);

}  // namespace tolva::host
