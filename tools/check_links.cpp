// check_links PATH...: reads the symbol tables of the game's object files (with nm) and
// reports, one line each as "file: uses 'symbol' of file", every symbol an object uses that is defined
// in a folder its layer may not use (layers.h). An object's folder is the first part of its path after
// the build's "<target>.dir" folder, as CMake lays them out ("velkaro_hud.dir/hud/radar.cpp.o" is
// hud/radar.cpp). A PATH is an object, a folder searched for objects, or @FILE naming one such path a
// line (the build's list of its layers' objects, so that objects left over from an earlier layout are
// not read). Exit status 1 when it found any, 2 when the PATHs hold no object of the game's folders or
// nm cannot read one, 0 otherwise.
//
// The include check sees only #include lines; this sees what the linker sees, so a global declared in
// one layer and defined in another, or a function called through a declaration written by hand, shows.
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layers.h"

namespace fs = std::filesystem;

namespace {

struct ObjectFile {
    fs::path path;
    std::string source; // "hud/radar.cpp"
    std::string folder; // "hud"
};

// The source an object was compiled from, relative to the source root, or "" for none of the game's.
std::string SourceOf(const fs::path& object) {
    std::vector<std::string> parts;
    for (const fs::path& part : object) parts.push_back(part.string());
    auto dir = std::find_if(parts.rbegin(), parts.rend(),
                            [](const std::string& p) { return p.size() > 4 && p.ends_with(".dir"); });
    if (dir == parts.rend()) return "";
    std::string source;
    for (auto it = dir.base(); it != parts.end(); ++it) source += (source.empty() ? "" : "/") + *it;
    if (!source.ends_with(".o")) return "";
    return source.substr(0, source.size() - 2);
}

void AddObject(const fs::path& path, std::vector<ObjectFile>& objects) {
    const std::string source = SourceOf(path);
    const std::string folder = source.substr(0, source.find('/'));
    if (source.empty() || LayerMayUse().count(folder) == 0) return;
    objects.push_back({path, source, folder});
}

void AddPath(const std::string& path, std::vector<ObjectFile>& objects) {
    if (path.starts_with("@")) {
        std::ifstream list(path.substr(1));
        for (std::string line; std::getline(list, line);)
            if (!line.empty()) AddPath(line, objects);
    } else if (fs::is_directory(path)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file() && entry.path().extension() == ".o") AddObject(entry.path(), objects);
    } else if (fs::is_regular_file(path)) {
        AddObject(path, objects);
    }
}

std::vector<ObjectFile> FindObjects(const std::vector<std::string>& paths) {
    std::vector<ObjectFile> objects;
    for (const std::string& path : paths) AddPath(path, objects);
    // Sorted, so that the report reads the same on every file system.
    std::sort(objects.begin(), objects.end(),
              [](const ObjectFile& a, const ObjectFile& b) { return a.source < b.source; });
    return objects;
}

struct SymbolTable {
    std::set<std::string> defined; // global, strong: the one definition the linker takes
    std::set<std::string> used;    // undefined here, wanted from elsewhere
};

// nm's portable format: "name type [value size]" a line. Weak and unique definitions (inline functions,
// templates, inline variables) are made in every object that uses them and say nothing of a layer.
bool ReadSymbols(const fs::path& object, SymbolTable& table) {
    const std::string command = "nm -P '" + object.string() + "' 2>/dev/null";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return false;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    if (pclose(pipe.release()) != 0) return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, type;
        if (!(fields >> name >> type) || type.size() != 1) continue;
        if (type == "U") table.used.insert(name);
        else if (std::string("TDBRGSC").find(type[0]) != std::string::npos) table.defined.insert(name);
    }
    return true;
}

std::string Demangled(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_links PATH...\n");
        return 2;
    }
    const std::vector<ObjectFile> objects = FindObjects(std::vector<std::string>(argv + 1, argv + argc));
    if (objects.empty()) {
        std::fprintf(stderr, "check_links: no object of the game's folders in the paths given\n");
        return 2;
    }
    std::vector<SymbolTable> tables(objects.size());
    std::map<std::string, std::size_t> definedBy;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!ReadSymbols(objects[i].path, tables[i])) {
            std::fprintf(stderr, "check_links: nm cannot read %s\n", objects[i].path.c_str());
            return 2;
        }
        for (const std::string& name : tables[i].defined) definedBy.emplace(name, i);
    }
    int violations = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::set<std::string>& mayUse = LayerMayUse().at(objects[i].folder);
        for (const std::string& name : tables[i].used) {
            const auto definition = definedBy.find(name);
            if (definition == definedBy.end()) continue; // a library's, or the system's
            const ObjectFile& owner = objects[definition->second];
            if (mayUse.count(owner.folder) != 0) continue;
            std::printf("%s: uses '%s' of %s\n", objects[i].source.c_str(), Demangled(name).c_str(),
                        owner.source.c_str());
            ++violations;
        }
    }
    if (violations > 0) std::printf("%d symbol use(s) break the layers\n", violations);
    return violations > 0 ? 1 : 0;
}
