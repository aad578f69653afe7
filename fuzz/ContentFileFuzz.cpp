// One content file's reader on its own: the input is that file, the rest of the content is the
// bundled game's, as the loader would have it when it reaches this file.
#include <cstdint>
#include <utility>

#include "content/ContentLoader.h"
#include "fuzz/FuzzScratch.h"

#ifndef VORGAN_FUZZ_CONTENT_FILE
#error "VORGAN_FUZZ_CONTENT_FILE names the content file this target reads"
#endif

namespace {

const Marnivo::GameContent& BundledContent() {
    static const Marnivo::GameContent content = [] {
        Marnivo::ContentLoadResult loaded = Marnivo::LoadContent(VORGAN_CONTENT_DIR);
        if (!loaded.ok()) fuzzing::Fail("the bundled content does not load");
        return std::move(*loaded.content);
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch scratch;
    scratch.Write(VORGAN_FUZZ_CONTENT_FILE, fuzzing::AsText(data, size));
    Marnivo::GameContent content = BundledContent();
    Marnivo::ReadContentFile(scratch.folder(), VORGAN_FUZZ_CONTENT_FILE, content);
    return 0;
}
