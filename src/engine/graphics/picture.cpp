/*
 * Reads the index of baked drawings into two maps and answers questions about them. `ReadIndex`
 * fills `pictures` with the facts of each path, and `parts` with the pictures listed under each
 * parent path. A `Picture` is a pointer into the first map, so looking one up or copying it loads
 * no pixels. Whether its file exists is asked of the disk when it is first looked up, and
 * remembered until the index is read again.
 */
#include "engine/graphics/picture.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/resources.h"

struct Picture::Facts {
    std::string path;
    std::map<std::string, std::string, std::less<>> notes;
    Rect box, ink;
    mutable std::optional<bool> baked;  ///< Whether its file is there, once it was asked for.
};

namespace {

// A map keeps its entries at fixed addresses as it grows, which the pointers held by `Picture`
// need. `ReadIndex` updates entries in place and removes none, so pictures found earlier still
// point at facts.
std::map<std::string, Picture::Facts, std::less<>> pictures;
std::map<std::string, std::vector<Picture>, std::less<>> parts;

Rect ToRect(std::vector<float> numbers) {
    numbers.resize(4);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

/// A picture that the index lists and whose file is gone would draw as nothing, unseen.
void CheckBaked(const Picture::Facts& facts) {
    if (!facts.baked) facts.baked = std::filesystem::exists(resources::File(facts.path, ".png"));
    if (!*facts.baked) resources::NoteMissing(facts.path);
}

}  // namespace

void Picture::ReadIndex(const std::string& file) {
    std::ifstream lines(file);
    if (!lines) throw std::runtime_error("the baked assets are missing: " + file);
    parts.clear();
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string path;
        std::getline(fields, path, '\t');
        Facts& facts = pictures[path];
        facts.path = path;
        facts.baked.reset();
        // After the path come `key=value` fields, parted by tabs.
        for (std::string key, value; std::getline(fields, key, '=') && std::getline(fields, value, '\t');) {
            facts.notes[key] = value;
        }
        // The boxes are themselves notes, so they can be read only once the loop above has stored
        // them.
        const Picture picture(&facts);
        facts.box = ToRect(picture.Numbers("box"));
        facts.ink = ToRect(picture.Numbers("ink"));
        // "Hero/Arm" is listed under "Hero", in the order of the index; a path without a slash is
        // listed under itself.
        parts[path.substr(0, path.rfind('/'))].push_back(picture);
    }
}

Picture Picture::Find(std::string_view path) {
    if (const auto found = pictures.find(path); found != pictures.end()) {
        // A listed picture whose file is gone is noted as missing but still returned, so its boxes
        // and notes can be read.
        CheckBaked(found->second);
        return Picture(&found->second);
    }
    resources::NoteMissing(path);
    return {};
}

Picture Picture::Find(std::string_view prefix, int number) {
    return Find(std::string(prefix) + std::to_string(number));
}

// The reference holds until the next `ReadIndex`, which clears the lists.
const std::vector<Picture>& Picture::Parts(std::string_view path) {
    static const std::vector<Picture> none;
    const auto found = parts.find(path);
    if (found == parts.end()) return none;
    for (const Picture part : found->second) CheckBaked(*part.facts_);
    return found->second;
}

std::string_view Picture::Path() const { return facts_ ? facts_->path : std::string_view(); }
std::string_view Picture::PartName() const { return Path().substr(Path().rfind('/') + 1); }
Rect Picture::Box() const { return facts_ ? facts_->box : Rect{}; }
Rect Picture::Ink() const { return facts_ ? facts_->ink : Rect{}; }

std::string_view Picture::Note(std::string_view key) const {
    if (!facts_) return {};
    const auto found = facts_->notes.find(key);
    return found == facts_->notes.end() ? std::string_view() : found->second;
}

std::vector<float> Picture::Numbers(std::string_view key) const {
    const std::string_view note = Note(key);
    std::vector<float> numbers;
    for (std::size_t at = 0; at < note.size(); ++at) {
        // `from_chars` stops at the separator and the loop's `++at` steps over it, so numbers must
        // be one character apart: "1 2" gives 1 and 2, but "1, 2" gives 1, 0 and 2, as a failed
        // read leaves its zero.
        at = std::from_chars(note.data() + at, note.data() + note.size(), numbers.emplace_back()).ptr - note.data();
    }
    return numbers;
}

Vec2 Picture::WorldPoint(std::string_view key) const { return FromDrawing(ToRect(Numbers(key)).Corner()); }

// The centre is converted, not the corner, because turning y over makes the drawing's top edge the
// upper one: a box from 0 to 50 pixels down spans -50 to 0 pixels in the world, with its corner at
// -50.
Rect Picture::WorldBox(std::string_view key) const {
    const Rect box = ToRect(Numbers(key));
    return Rect::Around(FromDrawing(box.Centre()), box.Size() * FromPixels(1));
}
