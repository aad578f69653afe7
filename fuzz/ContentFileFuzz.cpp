// One content file's reader on its own: the input is that file, read into what the loader holds when
// it reaches this file.
#include <cstdint>
#include <string>

#include "content/ContentLoader.h"
#include "fuzz/FuzzScratch.h"

#ifndef VORGAN_FUZZ_CONTENT_FILE
#error "VORGAN_FUZZ_CONTENT_FILE names the content file this target reads"
#endif

namespace {

// What the loader holds when it comes to this file: the shipped files read before it.
const Marnivo::GameContent& ContentBefore() {
    static const Marnivo::GameContent content = [] {
        Marnivo::GameContent before;
        for (const std::string& file : Marnivo::ContentFileNames()) {
            if (file == VORGAN_FUZZ_CONTENT_FILE) return before;
            if (!Marnivo::ReadContentFile(VORGAN_CONTENT_DIR, file, before).empty())
                fuzzing::Fail("the shipped " + file + " does not read");
        }
        fuzzing::Fail("not a content file: " VORGAN_FUZZ_CONTENT_FILE);
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch scratch;
    scratch.Write(VORGAN_FUZZ_CONTENT_FILE, fuzzing::AsText(data, size));
    Marnivo::GameContent content = ContentBefore();
    Marnivo::ReadContentFile(scratch.folder(), VORGAN_FUZZ_CONTENT_FILE, content);
    return 0;
}
