// The live resource counts (live_resources.h). Atomic, as a sound buffer may be made or dropped while the
// audio thread runs; the game itself reads them on the main thread.
#include "platform/base/live_resources.h"

#include <array>
#include <atomic>

namespace {

std::array<std::atomic<int>, static_cast<int>(LiveKind::KIND_COUNT)> g_live{};

int Live(LiveKind kind) {
    return g_live[static_cast<int>(kind)].load(std::memory_order_relaxed);
}

} // namespace

void AddLiveResource(LiveKind kind, int delta) {
    g_live[static_cast<int>(kind)].fetch_add(delta, std::memory_order_relaxed);
}

LiveResourceCounts CountLiveResources() {
    LiveResourceCounts counts;
    counts.textures = Live(LiveKind::TEXTURE);
    counts.sprites = Live(LiveKind::SPRITE);
    counts.meshes = Live(LiveKind::MESH);
    counts.soundBuffers = Live(LiveKind::SOUND_BUFFER);
    return counts;
}
