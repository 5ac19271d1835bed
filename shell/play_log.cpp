// The play log: game messages collected in memory and appended to one file
// per run at every save and floor change.
#include <cstdio>

#include "shell/form1.h"

namespace vemi {

std::string Form1::TimeText() {
    const std::string dateTime = platform.system.DateTimeText();
    const size_t blank = dateTime.find(' ');
    return blank == std::string::npos ? dateTime : dateTime.substr(blank + 1);
}

void Form1::StartPlayLog() {
    LogBuffer.clear();
    const Long s = Player.SpeciesId;
    const std::string name = s >= 0 && static_cast<size_t>(s) < SpeciesTable.size()
                                 ? SpeciesTable[static_cast<size_t>(s)].Name
                                 : "";
    AppendLogLine(name + "で出撃");
    LogFileName = "log" + DateTimeForFileName() + ".txt";
}

void Form1::AppendLogLine(const std::string& text) { LogBuffer += TimeText() + "  " + text + "\r\n"; }

void Form1::RemoveLogLine(size_t at, const std::string& text) {
    // A flush since may have moved other lines to at: only a whole line
    // of exactly that message goes.
    if (at > LogBuffer.size() || (at != 0 && (at < 2 || LogBuffer.compare(at - 2, 2, "\r\n") != 0))) return;
    const size_t end = LogBuffer.find("\r\n", at);
    if (end == std::string::npos) return;
    const size_t sep = LogBuffer.find("  ", at);
    if (sep >= end || LogBuffer.compare(sep + 2, end - sep - 2, text) != 0) return;
    LogBuffer.erase(at, end + 2 - at);
}

void Form1::FlushPlayLog() {
    // Before the first run there is no log file to write to.
    if (LogFileName.empty()) return;
    const std::string chunk = LogBuffer + "\r\n";
    if (!platform.files.Append(LogFileName, std::vector<uint8_t>(chunk.begin(), chunk.end()))) {
        // The lines stay in memory and go out with the next flush that works.
        std::fprintf(stderr, "vemi: cannot write the play log %s\n", platform.files.Resolve(LogFileName).c_str());
        return;
    }
    LogBuffer.clear();
}

void Form1::OnShutdown() {
    // Lines logged since the last save or floor change would be lost.
    if (!LogBuffer.empty()) FlushPlayLog();
}

}  // namespace vemi
