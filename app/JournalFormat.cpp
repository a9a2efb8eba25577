#include "app/JournalFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>


namespace RunJournal {
namespace {
constexpr uint32_t kBlockMagic = 0x424A5256;  // "VRJB"
constexpr size_t kFrameBytes = 12;

uint32_t Crc32(const std::string& data) {
    static uint32_t table[256];
    static bool built = false;
    if (!built) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        built = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return v;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

bool ParseRecordLine(const std::string& line, Record& r) {
    std::istringstream in(line);
    char kind = 0;
    if (!(in >> r.tick >> kind)) return false;
    r.kind = Record::Kind(kind);
    switch (r.kind) {
        case Record::Kind::Input: {
            int type = 0, key = 0;
            if (!(in >> type >> r.event.position.x >> r.event.position.y >> key >> r.event.axis >> r.event.value)) return false;
            if (type < 0 || type > int(InputEvent::Type::GamepadAxis) || key < 0 || key >= int(Key::Count)) return false;
            r.event.type = InputEvent::Type(type);
            r.event.key = Key(key);
            return true;
        }
        case Record::Kind::RealStep: return bool(in >> r.value);
        case Record::Kind::Checksum: return bool(in >> std::hex >> r.parts[0] >> r.parts[1] >> r.parts[2] >> r.parts[3]);
        case Record::Kind::Summary: return bool(in >> r.value >> r.level);
        case Record::Kind::Action:
            std::getline(in, r.text);
            if (!r.text.empty() && r.text[0] == ' ') r.text.erase(0, 1);
            return !r.text.empty();
    }
    return false;
}

// Typed reads of a header field: false when it is there but of another type.
bool Field(const Json& h, const char* name, bool& out) {
    if (!h.contains(name)) return true;
    if (!h[name].is_boolean()) return false;
    out = h[name].get<bool>();
    return true;
}

bool Field(const Json& h, const char* name, std::string& out) {
    if (!h.contains(name)) return true;
    if (!h[name].is_string()) return false;
    out = h[name].get<std::string>();
    return true;
}

bool Whole(const Json& v, uint64_t max, uint64_t& out) {
    if (!v.is_number_unsigned() || v.get<uint64_t>() > max) return false;
    out = v.get<uint64_t>();
    return true;
}
}  // namespace

std::string EncodeBlock(const std::string& payload) {
    std::string out;
    PutU32(out, kBlockMagic);
    PutU32(out, uint32_t(payload.size()));
    PutU32(out, Crc32(payload));
    out += payload;
    return out;
}

std::string EncodeRecords(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        out += std::to_string(r.tick) + " " + char(r.kind);
        switch (r.kind) {
            case Record::Kind::Input:
                out += " " + std::to_string(int(r.event.type)) + " " + Num(r.event.position.x) + " " +
                       Num(r.event.position.y) + " " + std::to_string(int(r.event.key)) + " " +
                       std::to_string(r.event.axis) + " " + Num(r.event.value);
                break;
            case Record::Kind::RealStep: out += " " + Num(r.value); break;
            case Record::Kind::Checksum: {
                char buf[48];
                std::snprintf(buf, sizeof buf, " %x %x %x %x", r.parts[0], r.parts[1], r.parts[2], r.parts[3]);
                out += buf;
                break;
            }
            case Record::Kind::Summary: out += " " + Num(r.value) + " " + std::to_string(r.level); break;
            case Record::Kind::Action: out += " " + r.text; break;
        }
        out += "\n";
    }
    return out;
}

std::optional<Journal> ParseJournal(const std::string& bytes, std::string* error) {
    Journal j;
    size_t at = 0;
    bool haveHeader = false;
    while (bytes.size() - at >= kFrameBytes) {
        const uint32_t magic = GetU32(bytes, at), length = GetU32(bytes, at + 4), crc = GetU32(bytes, at + 8);
        if (magic != kBlockMagic || length > bytes.size() - at - kFrameBytes) break;
        std::string payload = bytes.substr(at + kFrameBytes, length);
        if (Crc32(payload) != crc) break;
        if (!haveHeader) {
            auto h = Json::parse(payload, nullptr, false);
            if (h.is_discarded() || !h.is_object()) break;
            j.header = std::move(h);
            haveHeader = true;
        } else {
            std::vector<Record> block;
            std::istringstream lines(payload);
            std::string line;
            bool ok = true;
            while (ok && std::getline(lines, line)) {
                Record r;
                ok = ParseRecordLine(line, r);
                if (ok) block.push_back(std::move(r));
            }
            if (!ok) break;  // a whole block of nonsense is cut like a torn one
            for (Record& r : block) {
                if (r.kind == Record::Kind::Summary) {
                    j.ticks = r.tick;
                    j.seconds = r.value;
                    j.level = r.level;
                }
                j.records.push_back(std::move(r));
            }
        }
        at += kFrameBytes + length;
        j.validBytes = at;
    }
    if (!haveHeader) {
        if (error) *error = "no readable header";
        return std::nullopt;
    }
    j.tornTail = j.validBytes < bytes.size();
    // Records past the last summary belong to a tick the block did not finish.
    std::erase_if(j.records, [&](const Record& r) { return r.tick > j.ticks || (r.tick == j.ticks && r.kind != Record::Kind::Action); });
    return j;
}

std::optional<Journal> Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJournal(ss.str(), error);
}

std::optional<Header> ReadHeader(const Json& h, const std::string& content, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<Header> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!h.is_object()) return fail("no readable header");
    if (!h.contains("format") || !h["format"].is_number_integer() || h["format"].get<int64_t>() != kFormat)
        return fail("written by another version of the journal");
    Header out;
    uint64_t fps = 0;
    // Before the other fields: a journal of other content may well have other fields.
    if (!h.contains("content") || !Field(h, "content", out.content)) return fail("the header's content is not a text");
    if (out.content != content) return fail("recorded with other game content");
    if (!h.contains("seed") || !Whole(h["seed"], UINT64_MAX, out.seed)) return fail("the header's seed is not a whole number");
    if (!h.contains("fps") || !Whole(h["fps"], 1000, fps) || fps < 1) return fail("the header's fps is not from 1 to 1000");
    out.fps = int(fps);
    const Json* rng = h.contains("rng") ? &h["rng"] : nullptr;
    if (!rng || !rng->is_array() || rng->size() != 4) return fail("the header's rng is not four numbers");
    for (size_t i = 0; i < 4; ++i) {
        uint64_t v = 0;
        if (!Whole((*rng)[i], UINT32_MAX, v)) return fail("the header's rng is not four numbers");
        out.rng[i] = uint32_t(v);
    }
    if (!Field(h, "bot", out.bot) || !Field(h, "startedInInput", out.startedInInput))
        return fail("the header's start fields are not true or false");
    const Json* position = h.contains("position") ? &h["position"] : nullptr;
    if (!position || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() || !(*position)[1].is_number())
        return fail("the header's position is not two numbers");
    out.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};
    if (!std::isfinite(out.position.x) || !std::isfinite(out.position.y)) return fail("the header's position is not two numbers");
    if (!Field(h, "botSkill", out.botSkill) || (out.botSkill != "random" && out.botSkill != "smart" && out.botSkill != "idle"))
        return fail("the header's botSkill is not random, smart or idle");
    if (!Field(h, "ads", out.ads) || (!out.ads.empty() && out.ads != "off" && out.ads != "simulated" && out.ads != "fail"))
        return fail("the header's ads is not off, simulated or fail");
    if (!h.contains("saved") || !h["saved"].is_object()) return fail("the header lacks the saved record");
    // Written by this build from the record it played with: a member that does not read means the
    // run cannot be the one recorded.
    std::vector<std::string> problems;
    try {
        out.saved = LocalDataFromJson(nlohmann::json::parse(h["saved"].dump(-1, ' ', false, Json::error_handler_t::replace)), &problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    if (!problems.empty()) return fail("the header's saved record does not read: " + problems.front());
    out.savedJson = h["saved"];
    return out;
}
}  // namespace RunJournal
