#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proof {

// What a saving child tells the crash test through a pipe, before and after each change of a file in
// its data folder. A message cut off by the kill arrives incomplete and is ignored.
enum class ReportKind : char {
    SaveStarted = 'S',
    SaveFinished = 'F',
    DeleteStarted = 'D',
    DeleteFinished = 'd'
};

void SendReport(int fd, ReportKind kind, std::string_view fileName, std::string_view text = {});

// The texts each file of the folder may hold after a kill: what its last finished change left, or what
// the change in progress would leave. nullopt stands for no file.
class AllowedContents {
public:
    using Content = std::optional<std::string>;

    // The folder's files as they stood before the child started.
    void Begin(const std::string& fileName, Content content);
    // Reads the messages of `bytes` in order; an incomplete last one is ignored.
    void Apply(std::string_view bytes);

    // Empty when `actual` is allowed for the file; otherwise what went wrong.
    std::string Check(const std::string& fileName, const Content& actual) const;
    int finishedSaves() const { return finishedSaves_; }

private:
    struct File {
        Content finished;
        std::optional<Content> inProgress;
    };
    std::map<std::string, File> files_;
    int finishedSaves_ = 0;
};

}  // namespace proof
