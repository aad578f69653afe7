/*
 * Turns the optional ads.json, or a matching object inside another file, into simulated ad
 * settings. ReadAdSettings opens the file and passes its root to ReadAdSettingsFields, which runs
 * ReadKind for each ad kind and then takes the seed. Values are laid over what the settings
 * already hold, so an absent key keeps its earlier value, and growth of the shared error list
 * decides whether the result is used.
 */
#include "app/AdSettingsFile.h"

#include "content/ContentReader.h"
#include "engine/platform/Files.h"

namespace vorgan {

// Writes `viewer` on a match only, so an unknown name leaves the caller's value as it was. A new
// behaviour has to be added to this list before its name is accepted.
bool ParseViewer(const std::string& name, engine::AdViewerBehaviour& viewer) {
    for (auto candidate : {engine::AdViewerBehaviour::WatchToEnd, engine::AdViewerBehaviour::CloseEarly,
                           engine::AdViewerBehaviour::Click}) {
        if (name == engine::ToString(candidate)) {
            viewer = candidate;
            return true;
        }
    }
    return false;
}

namespace {

using Marnivo::Bound;
using Marnivo::ContentObject;
using Marnivo::ContentReader;

// Every key of ads.json is optional: read what is there, report what is wrong.
template <class T>
void ReadOptional(ContentObject& fields, const char* key, T& out, Bound bound) {
    if (fields.Has(key)) fields.Read(key, out, bound);
}

void ReadKind(ContentReader& reader, ContentObject& file, const char* key,
              engine::SimulatedAdKindSettings& kind) {
    if (!file.Has(key)) return;
    ContentObject fields(reader, *file.Get(key), file.PathOf(key));
    ReadOptional(fields, "fillRate", kind.fillRate, Bound::unitInterval);
    ReadOptional(fields, "loadDelay", kind.loadDelay, Bound::nonNegative);
    ReadOptional(fields, "videoLength", kind.videoLength, Bound::nonNegative);
    std::string viewer;
    // The order of the conditions matters: a text that could not be read never reaches
    // ParseViewer, so the message about names appears only for a text that was read.
    if (fields.Has("viewer") && fields.Read("viewer", viewer) && !ParseViewer(viewer, kind.viewer)) {
        reader.Error(fields.PathOf("viewer"),
                     "expected WatchToEnd, CloseEarly or Click, got \"" + viewer + "\"");
    }
    fields.Finish();
}

}  // namespace

engine::SimulatedAdSettings ReadAdSettings(const std::filesystem::path& dataFolder,
                                           std::vector<Marnivo::ContentError>& errors) {
    const engine::SimulatedAdSettings defaults;
    if (!engine::Files::Exists(dataFolder / "ads.json")) return defaults;
    // The caller's list may already hold errors, so the count is compared at the end, not
    // emptiness.
    const size_t errorsBefore = errors.size();
    ContentReader reader("ads.json", errors);
    if (!reader.Open(dataFolder)) return defaults;
    engine::SimulatedAdSettings read = defaults;
    ContentObject file(reader, reader.root(), "");
    ReadAdSettingsFields(reader, file, read);
    return errors.size() == errorsBefore ? read : defaults;
}

void ReadAdSettingsFields(Marnivo::ContentReader& reader, Marnivo::ContentObject& fields,
                          engine::SimulatedAdSettings& settings) {
    ReadKind(reader, fields, "interstitial", settings.interstitial);
    ReadKind(reader, fields, "banner", settings.banner);
    ReadKind(reader, fields, "rewardedVideo", settings.rewardedVideo);
    // The network's seed is unsigned; the content reader's whole numbers are 32-bit ints.
    int32_t seed = static_cast<int32_t>(settings.seed);
    // An absent seed skips the assignment, so the existing unsigned value does not pass through
    // the signed copy.
    if (fields.Has("seed") && fields.Read("seed", seed, Bound::nonNegative))
        settings.seed = static_cast<uint32_t>(seed);
    fields.Finish();
}

}  // namespace vorgan
