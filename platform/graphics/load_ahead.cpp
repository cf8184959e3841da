// Models and pictures read ahead of their loads (load_ahead.h; LoadModelAhead and LoadFolderAhead in
// mesh.h).
//
// The files wait in one queue, worked off by a few threads in the order asked for, except that the
// pictures a model names go to the front once the model has been read: the model's own load, which comes
// first, waits for them next. A load that finds its file still in the queue takes it out and reads it
// itself rather than wait behind others.
#include "platform/graphics/internal/load_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/mesh.h"

namespace {

// A start-up's files take a few threads; more would only crowd a busy machine.
constexpr unsigned WORKER_THREADS = 4;

using Stamp = std::pair<std::int64_t, std::int64_t>; // modification time in ns, size in bytes

// False when there is no regular file at `path`.
bool StampOf(const std::string& path, Stamp* stamp) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *stamp = {std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
              std::int64_t(info.st_size)};
    return true;
}

// "./data/x/../y.png" and "data/y.png" are one file.
std::string KeyOf(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

enum class Kind { MODEL, PICTURE };
enum class Progress { QUEUED, RUNNING, DONE };

// One file's work: queued, being done by a worker, or done and waiting to be taken.
struct Entry {
    Kind kind = Kind::PICTURE;
    std::string path;          // as the caller spelled it
    std::string textureFolder; // models: where their pictures are
    Stamp stamp;
    Progress progress = Progress::QUEUED;
    MadeAhead<XFileScene> model;
    MadeAhead<ImagePixels> picture;
};

struct AheadState {
    std::mutex lock;
    std::condition_variable done; // an entry became DONE
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;    // keys; an entry taken meanwhile is skipped
    std::vector<std::thread> workers; // every one started, joined at exit
    unsigned running = 0;             // those still working off the queue
    bool stopping = false;            // at exit: what is queued is left

    // At exit nothing may still be decoding into what is being destroyed.
    ~AheadState() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
            queue.clear();
        }
        for (std::thread& worker : workers)
            if (worker.joinable()) worker.join();
    }
};

AheadState& State() {
    static AheadState state;
    return state;
}

// The pictures the scene's materials name, as the mesh loader will spell them.
std::vector<std::string> PicturesOf(const XFileScene& scene, const std::string& textureFolder) {
    std::vector<std::string> paths;
    for (const XFileMesh& mesh : scene.meshes)
        for (const XFileMaterial& material : mesh.materials)
            if (material.hasTexture && !material.textureFilename.empty())
                paths.push_back(textureFolder + material.textureFilename);
    return paths;
}

// Caller holds the lock. False when the file is not there or is already asked for.
bool Enqueue(AheadState& state, Kind kind, const std::string& path, const std::string& textureFolder,
             bool first) {
    Stamp stamp;
    std::string key = KeyOf(path);
    if (state.entries.count(key) || !StampOf(path, &stamp)) return false;
    Entry& entry = state.entries[key];
    entry.kind = kind;
    entry.path = path;
    entry.textureFolder = textureFolder;
    entry.stamp = stamp;
    if (first)
        state.queue.push_front(key);
    else
        state.queue.push_back(key);
    return true;
}

void Work(Entry& entry) {
    if (entry.kind == Kind::MODEL)
        entry.model.ok = ReadXFileFromPath(entry.path.c_str(), entry.model.made, entry.model.error);
    else
        entry.picture.ok = LoadImageFile(entry.path.c_str(), &entry.picture.made, &entry.picture.error);
}

void StartWorkers(AheadState& state);

void WorkOffQueue() {
    AheadState& state = State();
    std::unique_lock<std::mutex> guard(state.lock);
    while (!state.stopping && !state.queue.empty()) {
        std::string key = std::move(state.queue.front());
        state.queue.pop_front();
        auto found = state.entries.find(key);
        if (found == state.entries.end() || found->second.progress != Progress::QUEUED) continue;
        Entry& entry = found->second; // map entries stay put while others come and go
        entry.progress = Progress::RUNNING;
        guard.unlock();
        Work(entry);
        guard.lock();
        if (entry.kind == Kind::MODEL && entry.model.ok && !state.stopping) {
            std::vector<std::string> pictures = PicturesOf(entry.model.made, entry.textureFolder);
            for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture)
                Enqueue(state, Kind::PICTURE, *picture, "", true);
            StartWorkers(state);
        }
        entry.progress = Progress::DONE;
        state.done.notify_all();
    }
    --state.running;
}

// Caller holds the lock: enough workers for what is queued.
void StartWorkers(AheadState& state) {
    while (state.running < WORKER_THREADS && state.running < state.queue.size()) {
        state.workers.emplace_back(WorkOffQueue);
        ++state.running;
    }
}

template <typename Made> bool Take(const char* path, MadeAhead<Made> Entry::*made, MadeAhead<Made>* out) {
    AheadState& state = State();
    std::unique_lock<std::mutex> guard(state.lock);
    auto found = state.entries.find(KeyOf(path));
    if (found == state.entries.end()) return false;
    Entry& entry = found->second;
    if (entry.progress == Progress::QUEUED) {
        // Quicker read here than waited for behind others.
        state.entries.erase(found);
        return false;
    }
    state.done.wait(guard, [&] { return entry.progress == Progress::DONE; });
    Stamp stamp = entry.stamp;
    *out = std::move(entry.*made);
    state.entries.erase(found);
    guard.unlock();
    Stamp now;
    return StampOf(path, &now) && now == stamp;
}

} // namespace

void LoadModelAhead(const std::string& path, const std::string& textureFolder) {
    AheadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    Enqueue(state, Kind::MODEL, path, textureFolder, false);
    StartWorkers(state);
}

void LoadFolderAhead(const std::string& folder, const std::string& textureFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    AheadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const std::filesystem::path& file : files) {
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == ".x")
            Enqueue(state, Kind::MODEL, file.string(), textureFolder, false);
        else if (extension == ".png" || extension == ".bmp")
            Enqueue(state, Kind::PICTURE, file.string(), "", false);
    }
    StartWorkers(state);
}

bool TakeModelMadeAhead(const char* path, MadeAhead<XFileScene>* model) {
    return Take(path, &Entry::model, model);
}

bool TakePictureMadeAhead(const char* path, MadeAhead<ImagePixels>* picture) {
    return Take(path, &Entry::picture, picture);
}
