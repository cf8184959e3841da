// The agreement check between a record and its replay. Every CHECK_EVERY frames the recorder notes a hash
// of each part of the game's state, taken from the state's one-line JSON object (the trace line of that
// frame): each top-level field is a part, and a field holding a list of objects (the battle's objects)
// gives one part per element, named like "objects[4]", so a replay that parts from its record can name
// the very object that went another way. The hashes are FNV-1a, 32 bits, as eight hex digits:
//
//   # check 600 frame=5d9e4c2a phase=0a1b2c3d ... objects[0]=89abcdef ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int CHECK_EVERY = 600;

struct StatePart {
    std::string name;
    std::uint32_t hash = 0;

    bool operator==(const StatePart&) const = default;
};

// The parts of a JSON object written on one line. Text that is not such an object gives one part, "state",
// for the whole of it, so that any change is still seen.
std::vector<StatePart> StatePartsOf(std::string_view jsonObject);

// The comment line for the parts of `frame`, without the newline.
std::string CheckLine(int frame, const std::vector<StatePart>& parts);
// Reads a check line back; false when `line` is not one (or is damaged).
bool ParseCheckLine(std::string_view line, int* frame, std::vector<StatePart>* parts);

// The names of the parts that differ between the recorded and the replayed state, in the record's order,
// then the replay's parts the record does not have.
std::vector<std::string> DifferingParts(const std::vector<StatePart>& recorded,
                                        const std::vector<StatePart>& replayed);
