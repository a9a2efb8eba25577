/*
 * Packs a run's records into compact, checksummed blocks, and turns such bytes back into records
 * and a validated header. When writing, EncodeRecords makes a payload and EncodeBlock frames it.
 * When reading, Read screens the path and ParseJournal walks the frames, taking the first payload
 * as the JSON header and handing later ones to DecodeRecords; ReadHeader then checks that JSON
 * field by field. Encoder and decoder each carry a running tick and pointer position through a
 * block, so a change to field order, tags or updates on one side must be mirrored on the other.
 */
#include "app/JournalFormat.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>


namespace RunJournal {
namespace {
// PutU32 writes the low byte first, so this value lands in the file as 56 52 4A 42, which reads V,
// R, J, B.
constexpr uint32_t kBlockMagic = 0x424A5256;  // "VRJB"
// Three 32-bit words: the magic at offset 0, the payload length at 4 and the CRC at 8.
constexpr size_t kFrameBytes = 12;

// Table-driven CRC-32, one lookup per byte. The table is filled on the first call and kept for
// later ones.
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
    // The bytes are taken as unsigned char: a negative char would sign-extend and disturb the
    // upper bits of the table index's source.
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Shifts fix the order at low byte first whatever the host's own, so 0x01020304 is written as 04
// 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller must know that four bytes exist from `at` on. The uint8_t cast
// stops a char above 0x7F from smearing sign bits over the other bytes.
uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return v;
}

// The per-tick records of a block, in bytes. Each record is an op byte (its kind in the high
// nibble, the ticks since the record before in the low one; 15 means a varint of the rest follows),
// then its fields. Pointer positions are deltas from the block's last one: whole pixels or
// sixteenths, a byte each for a drag's usual step, the exact floats where neither fits. A move,
// nearly every tick of a drag, says which in its kind. Blocks decode on their own.
enum class Op : uint8_t { Move, MoveFine, MoveRaw, Down, Up, KeyDown, KeyUp, Axis, RealStep, Checksum, Action, Summary, Quit };
// Must equal the number of Op values, since DecodeRecords refuses op numbers from here up. The op
// has one nibble, so 16 kinds is the ceiling, and its numbers are stored in files, so reordering
// Op changes what written journals mean.
constexpr uint8_t kOpCount = 13;
// A gap of 14 ticks fits the nibble; 15 is stored as nibble 15 plus varint 0, and 20 as nibble 15
// plus varint 5.
constexpr uint64_t kInlineTicks = 15;
/// Wall steps are written in these units when they are a whole number of them.
constexpr float kStepUnits = 4096;
/// Positions further out than this are nonsense, as for the automation driver's pointer.
constexpr float kMaxPosition = 100000;
// EncodeRecords cuts an action's text to this length and GetFields refuses a longer one, so both
// must use the same limit.
constexpr size_t kMaxActionBytes = 4096;
/// Hours of a human's input fit in a few megabytes.
constexpr uintmax_t kMaxJournalBytes = uintmax_t(64) << 20;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02, and
// values below 128 take one byte.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(char(uint8_t(v) | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

// Interleaves signs so that small steps either way stay short as varints: 0, -1, 1, -2 become 0,
// 1, 2, 3. Without it a step of -1 would take ten bytes.
uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
int64_t UnZigZag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

// Copies the bit pattern, not a rounded text form, so the value reads back bit for bit.
void PutFloat(std::string& out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

/// Reads what the encoder wrote; any read past the end or out of range marks the block bad.
struct Reader {
    // A reference, not a copy: the payload must outlive the Reader.
    const std::string& in;
    size_t at = 0;
    // Once cleared it is not set again, so a caller may read several fields and test it once at
    // the end.
    bool ok = true;

    bool More() const { return ok && at < in.size(); }
    uint8_t Byte() {
        // Clears ok and yields 0, leaving `at` where it is, so `at` does not pass the end.
        if (at >= in.size()) return ok = false, 0;
        return uint8_t(in[at++]);
    }
    uint64_t Varint() {
        uint64_t v = 0;
        // Allows ten bytes, shifts 0 to 63, which is enough for 64 bits. If the tenth still says
        // more follow, the block is marked bad.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            if (!ok) return 0;
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    uint32_t U32() {
        // Compares what is left rather than at + 4, which could wrap around; the first test keeps
        // the subtraction from going below zero.
        if (at > in.size() || in.size() - at < 4) return ok = false, 0;
        at += 4;
        return GetU32(in, at - 4);
    }
    float Float() {
        const uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

// Whether v is a whole number of 1/scale pixels that float arithmetic keeps exact.
bool OnGrid(float v, float scale) { return std::fabs(v) < 1 << 19 && v * scale == std::floor(v * scale); }

// One coordinate: a whole-pixel or sixteenth delta from the last, else the float itself.
void PutCoord(std::string& out, float v, float& last) {
    // The low two bits tag the form: 0 whole pixels, 1 sixteenths, 2 raw float. From 100 to 97 the
    // delta -3 zigzags to 5 and is stored as 20, a single byte. `last` must sit on the grid too,
    // or the cast would drop its fraction and the decoder would land elsewhere.
    if (OnGrid(v, 1) && OnGrid(last, 1)) {
        PutVarint(out, ZigZag(int64_t(v) - int64_t(last)) << 2);
    } else if (OnGrid(v, 16) && OnGrid(last, 16)) {
        // From 10 to 10.25 is 164 - 160 = 4 sixteenths, zigzagged to 8 and stored as 33.
        PutVarint(out, ZigZag(int64_t(v * 16) - int64_t(last * 16)) << 2 | 1);
    } else {
        PutVarint(out, 2);
        PutFloat(out, v);
    }
    // The decoder moves its own `last` in GetCoord in the same way; the next delta depends on the
    // two agreeing.
    last = v;
}

// Undoes PutCoord. The sum is made in double, so a huge delta from a bad block is caught by the
// range test before it is narrowed to float.
float GetCoord(Reader& r, float& last) {
    const uint64_t v = r.Varint();
    double x = 0;
    switch (v & 3) {
        case 0: x = double(last) + double(UnZigZag(v >> 2)); break;
        case 1: x = (double(last) * 16 + double(UnZigZag(v >> 2))) / 16; break;
        case 2:
            // The raw form has no delta, so bits above the tag mean the data was not written by
            // PutCoord.
            if (v != 2) r.ok = false;
            x = r.Float();
            break;
        default: r.ok = false;
    }
    if (!(std::fabs(x) <= kMaxPosition)) r.ok = false;  // NaN too
    return last = r.ok ? float(x) : 0.0f;
}

// A move's kind: the finest grid both its coordinates and the last ones sit on.
Op MoveOp(Vec2 p, Vec2 last) {
    // The last position counts as well because the delta starts there. From (10, 10) to (10.5, 12)
    // gives MoveFine with deltas of 8 and 32 sixteenths, a byte each.
    if (OnGrid(p.x, 1) && OnGrid(p.y, 1) && OnGrid(last.x, 1) && OnGrid(last.y, 1)) return Op::Move;
    if (OnGrid(p.x, 16) && OnGrid(p.y, 16) && OnGrid(last.x, 16) && OnGrid(last.y, 16)) return Op::MoveFine;
    return Op::MoveRaw;
}

// Reads one coordinate of a Move or MoveFine. The op already names the grid, so unlike GetCoord
// there are no tag bits; `scale` must be the one EncodeRecords used for that op.
float GetDelta(Reader& r, float& last, float scale) {
    const double x = (double(last) * scale + double(UnZigZag(r.Varint()))) / scale;
    if (!(std::fabs(x) <= kMaxPosition)) r.ok = false;
    return last = r.ok ? float(x) : 0.0f;
}

// `pointer` must be the position before this record, as it decides which of the three move forms
// can be used.
Op OpOf(const Record& rec, Vec2 pointer) {
    switch (rec.kind) {
        case Record::Kind::RealStep: return Op::RealStep;
        case Record::Kind::Checksum: return Op::Checksum;
        case Record::Kind::Action: return Op::Action;
        case Record::Kind::Summary: return Op::Summary;
        case Record::Kind::Input: break;
    }
    switch (rec.event.type) {
        case InputEvent::Type::PointerMove: return MoveOp(rec.event.position, pointer);
        case InputEvent::Type::PointerDown: return Op::Down;
        case InputEvent::Type::PointerUp: return Op::Up;
        case InputEvent::Type::KeyDown: return Op::KeyDown;
        case InputEvent::Type::KeyUp: return Op::KeyUp;
        case InputEvent::Type::GamepadAxis: return Op::Axis;
        case InputEvent::Type::Quit: break;
    }
    return Op::Quit;
}

// Fills `rec` (its tick already set) from the fields of `op`; false when they do not read.
bool GetFields(Reader& r, Op op, Record& rec, Vec2& pointer) {
    // Sets the kind along with the event type, so that each input op below fills in just its own
    // fields.
    auto input = [&](InputEvent::Type type) {
        rec.kind = Record::Kind::Input;
        rec.event.type = type;
    };
    switch (op) {
        case Op::Move:
        case Op::MoveFine:
            input(InputEvent::Type::PointerMove);
            rec.event.position.x = GetDelta(r, pointer.x, op == Op::Move ? 1 : 16);
            rec.event.position.y = GetDelta(r, pointer.y, op == Op::Move ? 1 : 16);
            break;
        case Op::MoveRaw:
            input(InputEvent::Type::PointerMove);
            // Braces guarantee left-to-right evaluation, so x is read before y, as written. Plain
            // function arguments would not promise that order.
            rec.event.position = {r.Float(), r.Float()};
            // Written as a negated "in range" test because NaN fails each comparison and so is
            // refused too.
            if (!(std::fabs(rec.event.position.x) <= kMaxPosition && std::fabs(rec.event.position.y) <= kMaxPosition)) return false;
            pointer = rec.event.position;
            break;
        case Op::Down:
        case Op::Up:
            input(op == Op::Down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp);
            rec.event.position.x = GetCoord(r, pointer.x);
            rec.event.position.y = GetCoord(r, pointer.y);
            break;
        case Op::KeyDown:
        case Op::KeyUp: {
            input(op == Op::KeyDown ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
            const uint8_t key = r.Byte();
            // Checked before the cast, so no Key outside the enum leaves here.
            if (key >= uint8_t(Key::Count)) return false;
            rec.event.key = Key(key);
            break;
        }
        case Op::Axis: {
            input(InputEvent::Type::GamepadAxis);
            rec.event.axis = r.Byte();
            rec.event.value = r.Float();
            // The axis is 0 or 1 and its value lies from -1 to 1; NaN is refused.
            if (rec.event.axis > 1 || !(std::fabs(rec.event.value) <= 1)) return false;
            break;
        }
        case Op::Quit: input(InputEvent::Type::Quit); break;
        case Op::RealStep: {
            rec.kind = Record::Kind::RealStep;
            // An even number is twice the count of step units; 1 means a raw float follows. So 128
            // is 64 units, 64 / 4096 = 0.015625 s. Other odd numbers are refused.
            const uint64_t v = r.Varint();
            if (v & 1) {
                if (v != 1) return false;
                rec.value = r.Float();
            } else {
                rec.value = float(v >> 1) / kStepUnits;
            }
            if (!(rec.value > 0 && rec.value <= 1)) return false;
            break;
        }
        case Op::Checksum:
            rec.kind = Record::Kind::Checksum;
            for (uint32_t& part : rec.parts) part = r.U32();
            break;
        case Op::Action: {
            rec.kind = Record::Kind::Action;
            const uint64_t length = r.Varint();
            // A failed varint returns 0 and is caught by the first test. `at` is never past the
            // end, so the subtraction cannot wrap, and the copy below stays within the payload.
            if (length == 0 || length > kMaxActionBytes || length > r.in.size() - r.at) return false;
            rec.text = r.in.substr(r.at, size_t(length));
            r.at += size_t(length);
            // The explicit length 3 keeps the NUL in the set of refused characters; built from the
            // literal alone, the string would end before it. The text has to stay a single script
            // line.
            if (rec.text.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) return false;
            break;
        }
        case Op::Summary: {
            rec.kind = Record::Kind::Summary;
            rec.value = r.Float();
            const uint64_t level = r.Varint();
            // The level is bounded before it is narrowed to int, and an infinite or NaN time is
            // refused.
            if (!std::isfinite(rec.value) || level > 100000) return false;
            rec.level = int(level);
            break;
        }
    }
    // Reads past the end yield zeros, which can pass the range checks above, so this is what
    // catches a record cut short.
    return r.ok;
}

// The records of one block; false when the block does not read through.
bool DecodeRecords(const std::string& payload, std::vector<Record>& out) {
    // A payload is a varint start tick, then records up to its end. On false, `out` may already
    // hold the records read before the bad one, so the caller must drop it.
    Reader r{payload};
    int64_t tick = int64_t(r.Varint());
    // Starts from the same default as in EncodeRecords, afresh for each block, so that the first
    // delta means the same on both sides.
    Vec2 pointer;
    // A stored value of 2^63 or more turns negative in the cast and is refused.
    if (!r.ok || tick < 0) return false;
    while (r.More()) {
        const uint8_t op = r.Byte();
        uint64_t delta = op & 0x0F;
        if (delta == kInlineTicks) delta += r.Varint();
        // With the tick and the delta each at most half of INT64_MAX, the sum below cannot
        // overflow. The op number is checked here because GetFields gets it already cast to Op.
        if (!r.ok || (op >> 4) >= kOpCount || delta > uint64_t(INT64_MAX / 2) || tick > INT64_MAX / 2) return false;
        Record rec;
        tick += int64_t(delta);
        rec.tick = tick;
        if (!GetFields(r, Op(op >> 4), rec, pointer)) return false;
        out.push_back(std::move(rec));
    }
    return r.ok;
}

// Typed reads of a header field: false when it is there but of another type.
bool Field(const Json& h, const char* name, bool& out) {
    // An absent field counts as success and leaves `out` at its default, so a caller that requires
    // the field must test contains itself. That test also has to come first because [] on a const
    // Json needs the key to exist.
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

// Negative numbers, fractions and numbers stored as text are refused, as is a value above `max`;
// `out` is then left alone.
bool Whole(const Json& v, uint64_t max, uint64_t& out) {
    if (!v.is_number_unsigned() || v.get<uint64_t>() > max) return false;
    out = v.get<uint64_t>();
    return true;
}
}  // namespace

// The CRC covers the payload, not the frame. A 5-byte payload gives a 17-byte block.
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
    // The block starts at its first record's tick, so that record's own gap is 0. An empty list
    // gives a single zero byte, which decodes to no records.
    int64_t tick = records.empty() ? 0 : std::max<int64_t>(0, records.front().tick);
    PutVarint(out, uint64_t(tick));
    Vec2 pointer;
    for (const Record& rec : records) {
        // Records come in tick order; one out of it would be a recorder's bug, kept at its neighbour's tick.
        assert(rec.tick >= tick);
        const uint64_t delta = uint64_t(std::max<int64_t>(0, rec.tick - tick));
        tick += int64_t(delta);
        const Op op = OpOf(rec, pointer);
        // The op goes in the high nibble: a Down two ticks after the record before it is 0x32.
        out.push_back(char(uint8_t(op) << 4 | uint8_t(std::min(delta, kInlineTicks))));
        if (delta >= kInlineTicks) PutVarint(out, delta - kInlineTicks);
        switch (op) {
            case Op::Move:
            case Op::MoveFine: {
                const float scale = op == Op::Move ? 1 : 16;
                // MoveOp found both positions on this grid, so the casts to whole numbers lose
                // nothing.
                PutVarint(out, ZigZag(int64_t(rec.event.position.x * scale) - int64_t(pointer.x * scale)));
                PutVarint(out, ZigZag(int64_t(rec.event.position.y * scale) - int64_t(pointer.y * scale)));
                pointer = rec.event.position;
                break;
            }
            case Op::MoveRaw:
                PutFloat(out, rec.event.position.x);
                PutFloat(out, rec.event.position.y);
                pointer = rec.event.position;
                break;
            case Op::Down:
            case Op::Up:
                PutCoord(out, rec.event.position.x, pointer.x);
                PutCoord(out, rec.event.position.y, pointer.y);
                break;
            case Op::KeyDown:
            case Op::KeyUp: out.push_back(char(rec.event.key)); break;
            case Op::Axis:
                out.push_back(char(rec.event.axis));
                PutFloat(out, rec.event.value);
                break;
            case Op::Quit: break;
            case Op::RealStep:
                // A step of 0.25 s is 1024 units and takes two bytes; 1/60 s is about 68.27 units,
                // not whole, so it goes as a raw float in five. NaN fails the floor test and also
                // goes raw.
                if (const float units = rec.value * kStepUnits; units == std::floor(units) && units > 0 && units < 1 << 20) {
                    PutVarint(out, uint64_t(units) << 1);
                } else {
                    PutVarint(out, 1);
                    PutFloat(out, rec.value);
                }
                break;
            case Op::Checksum:
                for (uint32_t part : rec.parts) PutU32(out, part);
                break;
            case Op::Action: {
                const std::string text = rec.text.substr(0, kMaxActionBytes);
                PutVarint(out, text.size());
                out += text;
                break;
            }
            case Op::Summary:
                PutFloat(out, rec.value);
                // The varint is unsigned: a negative level would become a huge number that
                // GetFields refuses, so it is stored as 0.
                PutVarint(out, uint64_t(std::max(0, rec.level)));
                break;
        }
    }
    return out;
}

// Reads block by block and stops at the first one that is incomplete or bad; what came before it
// is kept.
std::optional<Journal> ParseJournal(const std::string& bytes, std::string* error) {
    Journal j;
    size_t at = 0;
    bool haveHeader = false;
    // `at` never passes the end, so the subtraction cannot wrap. Fewer than 12 bytes left cannot
    // hold a frame and end the loop as a torn tail.
    while (bytes.size() - at >= kFrameBytes) {
        const uint32_t magic = GetU32(bytes, at), length = GetU32(bytes, at + 4), crc = GetU32(bytes, at + 8);
        if (magic != kBlockMagic) {
            j.damage = "a block's frame is damaged";
            break;
        }
        // Tested before the payload is copied or checked, so a length running past the end counts
        // as a torn write and leaves `damage` empty.
        if (length > bytes.size() - at - kFrameBytes) break;  // torn: the write was cut short
        std::string payload = bytes.substr(at + kFrameBytes, length);
        if (Crc32(payload) != crc) {
            j.damage = "a block failed its check";
            break;
        }
        if (!haveHeader) {
            // The false turns exceptions off, so bad JSON comes back as a discarded value. The
            // loop then ends without a header and the whole read fails.
            auto h = Json::parse(payload, nullptr, false);
            if (h.is_discarded() || !h.is_object()) break;
            j.header = std::move(h);
            haveHeader = true;
        } else {
            // Decoded into a list of its own, so that a block failing halfway adds nothing to the
            // journal.
            std::vector<Record> block;
            if (!DecodeRecords(payload, block)) {  // a whole block of nonsense is cut like a torn one
                j.damage = "a block does not read";
                break;
            }
            for (Record& r : block) {
                // The last summary sets the journal's length, and the trimming after the loop goes
                // by it. With that summary at tick 300, records before 300 stay, as do actions at
                // 300; other records at 300, the summary included, are dropped. Without a summary,
                // ticks is 0 and just tick 0's actions remain.
                if (r.kind == Record::Kind::Summary) {
                    j.ticks = r.tick;
                    j.seconds = r.value;
                    j.level = r.level;
                }
                j.records.push_back(std::move(r));
            }
        }
        at += kFrameBytes + length;
        // Moves on after a block has been accepted, so it marks where the good bytes end.
        j.validBytes = at;
    }
    if (!haveHeader) {
        if (error) *error = "no readable header";
        return std::nullopt;
    }
    // Also true when a damaged block ended the loop; `damage` tells the two cases apart.
    j.tornTail = j.validBytes < bytes.size();
    // Records past the last summary belong to a tick the block did not finish.
    std::erase_if(j.records, [&](const Record& r) { return r.tick > j.ticks || (r.tick == j.ticks && r.kind != Record::Kind::Action); });
    return j;
}

std::optional<Journal> Read(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Journal> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Never a device or a pipe that reads forever, nor a file far past any run's journal.
    std::error_code ec;
    // Follows symbolic links, so the checks judge the target. They come before the open, since
    // opening a pipe can itself block.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return fail("cannot read " + path);
    if (!std::filesystem::is_regular_file(status)) return fail(path + " is not a regular file");
    // On failure file_size returns the largest value and sets ec, so a size that cannot be read is
    // refused here too.
    if (std::filesystem::file_size(path, ec) > kMaxJournalBytes || ec) return fail(path + " is too large for a journal");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path);
    std::stringstream ss;
    // An empty file leaves the text empty, and ParseJournal then reports that there is no readable
    // header.
    ss << in.rdbuf();
    return ParseJournal(ss.str(), error);
}

// Stops at the first field that fails and puts one reason in `why`. Format comes first, then
// content, since the later checks assume this build's fields.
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
        // Each word must fit 32 bits before it is narrowed below.
        if (!Whole((*rng)[i], UINT32_MAX, v)) return fail("the header's rng is not four numbers");
        out.rng[i] = uint32_t(v);
    }
    // These flags may be missing and then keep the defaults from Header; a value of another type
    // is refused.
    if (!Field(h, "bot", out.bot) || !Field(h, "startedInInput", out.startedInInput) ||
        (h.contains("invincible") && !Field(h, "invincible", out.invincible)))
        return fail("the header's start fields are not true or false");
    if (h.contains("run") && (!Field(h, "run", out.run) || out.run.size() > 64)) return fail("the header's run is not a short text");
    const Json* position = h.contains("position") ? &h["position"] : nullptr;
    if (!position || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() || !(*position)[1].is_number())
        return fail("the header's position is not two numbers");
    out.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};
    // Tested after the conversion to float, because a JSON number such as 1e300 is finite as a
    // double but too large for a float.
    if (!std::isfinite(out.position.x) || !std::isfinite(out.position.y)) return fail("the header's position is not two numbers");
    // A missing botSkill keeps the default "random" and passes.
    if (!Field(h, "botSkill", out.botSkill) || (out.botSkill != "random" && out.botSkill != "smart" && out.botSkill != "idle"))
        return fail("the header's botSkill is not random, smart or idle");
    if (!Field(h, "ads", out.ads) || (!out.ads.empty() && out.ads != "off" && out.ads != "simulated" && out.ads != "fail"))
        return fail("the header's ads is not off, simulated or fail");
    if (!h.contains("saved") || !h["saved"].is_object()) return fail("the header lacks the saved record");
    // Written by this build from the record it played with: a member that does not read means the
    // run cannot be the one recorded.
    std::vector<std::string> problems;
    try {
        // Going through text turns the ordered Json into the plain nlohmann::json that is passed
        // on. The replace handler swaps invalid UTF-8 for a substitute character where dump would
        // otherwise throw.
        out.saved = LocalDataFromJson(nlohmann::json::parse(h["saved"].dump(-1, ' ', false, Json::error_handler_t::replace)), &problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    // Unreadable members and a thrown exception both end up in this list; the first one is
    // reported.
    if (!problems.empty()) return fail("the header's saved record does not read: " + problems.front());
    // Kept in the ordered type, so the members stay in the order the file had them.
    out.savedJson = h["saved"];
    return out;
}
}  // namespace RunJournal
