/*
 * Carries save reports over a pipe and judges a file by them. SendReport writes each message as a
 * header and two texts; Apply splits the bytes again and keeps, per file, the last finished
 * content and the one in progress. Begin has to set the starting contents before Apply, and Check
 * is asked last.
 */
#include "proof/SaveReports.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace proof {

namespace {

// kind, then the lengths of name and text, then name and text.
struct Header {
    // The struct travels as its raw memory, padding included, so sender and reader must be built
    // with the same layout.
    ReportKind kind;
    uint32_t nameLength;
    uint32_t textLength;
};

std::string Describe(const AllowedContents::Content& content) {
    if (!content) return "no file";
    return "\"" + content->substr(0, 300) + (content->size() > 300 ? "...\"" : "\"");
}

}  // namespace

void SendReport(int fd, ReportKind kind, std::string_view fileName, std::string_view text) {
    const Header header{kind, static_cast<uint32_t>(fileName.size()), static_cast<uint32_t>(text.size())};
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    message.append(fileName).append(text);
    std::string_view rest = message;
    // A write may take only part of the message, so the rest is sent until nothing remains; a call
    // interrupted by a signal is repeated.
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return;  // the crash test has gone; nobody is listening
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

void AllowedContents::Begin(const std::string& fileName, Content content) {
    files_[fileName] = File{std::move(content), std::nullopt};
}

void AllowedContents::Apply(std::string_view bytes) {
    while (bytes.size() >= sizeof(Header)) {
        Header header;
        std::memcpy(&header, bytes.data(), sizeof header);
        // The pipe keeps byte order, so only the last message can be cut short, and reading can
        // end here.
        if (bytes.size() < sizeof header + header.nameLength + header.textLength) return;
        const std::string name(bytes.substr(sizeof header, header.nameLength));
        const std::string_view text = bytes.substr(sizeof header + header.nameLength, header.textLength);
        bytes.remove_prefix(sizeof header + header.nameLength + header.textLength);
        File& file = files_[name];
        switch (header.kind) {
            case ReportKind::SaveStarted:
                file.inProgress = Content(std::string(text));
                break;
            case ReportKind::DeleteStarted:
                // The outer optional is set and the inner one empty: a change is running, and it
                // would leave no file. An unset outer one means no change is running.
                file.inProgress = Content();
                break;
            case ReportKind::SaveFinished:
            case ReportKind::DeleteFinished:
                // The change in progress becomes the finished one, so the older content is no
                // longer allowed. With A finished and B started, both pass Check; after B's finish
                // only B does.
                if (file.inProgress) file.finished = *file.inProgress;
                file.inProgress.reset();
                if (header.kind == ReportKind::SaveFinished) ++finishedSaves_;
                break;
        }
    }
}

std::string AllowedContents::Check(const std::string& fileName, const Content& actual) const {
    const auto found = files_.find(fileName);
    const File none;
    // A file never mentioned is judged by an empty entry, which allows only its absence.
    const File& file = found == files_.end() ? none : found->second;
    if (actual == file.finished || (file.inProgress && actual == *file.inProgress)) return "";
    std::string what = fileName + " holds " + Describe(actual) + "; expected the last finished change, " +
                       Describe(file.finished);
    if (file.inProgress) what += ", or the one in progress, " + Describe(*file.inProgress);
    return what;
}

}  // namespace proof
