// Small wire types mirroring the shapes bridged types use, for the codec's tests and fuzzing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire::test_types {

enum class Mode : std::uint32_t { automatic, userDirected, manual };

// A record without fields: zero bytes on the wire.
struct Render {
    bool operator==(const Render&) const = default;
};

// One field: written as that field alone.
struct Label {
    std::string text;
    bool operator==(const Label&) const = default;
};

struct MaybeFlag {
    std::optional<bool> flag;
    bool operator==(const MaybeFlag&) const = default;
};

struct Numbers {
    std::vector<std::uint32_t> values;
    bool operator==(const Numbers&) const = default;
};

struct Blob {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Blob&) const = default;
};

struct Dictionary {
    std::map<std::string, std::uint32_t> entries;
    bool operator==(const Dictionary&) const = default;
};

struct Renders {
    std::vector<Render> renders;
    bool operator==(const Renders&) const = default;
};

// Lists of lists of field-less records: 8 bytes of input per inner list, whatever it claims.
struct RenderGroups {
    std::vector<Renders> groups;
    bool operator==(const RenderGroups&) const = default;
};

struct Labels {
    std::vector<Label> labels;
    bool operator==(const Labels&) const = default;
};

// The same labels each behind a pointer its copies share: on the wire, the labels themselves.
struct SharedLabels {
    std::vector<Shared<Label>> labels;
    bool operator==(const SharedLabels&) const = default;
};

struct Scalars {
    bool flag = false;
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::int8_t i8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    UInt128 u128 = 0;
    Int128 i128 = 0;
    float f32 = 0;
    double f64 = 0;
    bool operator==(const Scalars&) const = default;
};

// A validated leaf: a number that is never zero, crossing the wire as an unsigned 32-bit integer.
class NonZero {
  public:
    NonZero() = default;
    static Result<NonZero, std::string> make(std::uint32_t value);
    std::uint32_t get() const { return value_; }
    bool operator==(const NonZero&) const = default;

  private:
    explicit NonZero(std::uint32_t value) : value_(value) {}
    std::uint32_t value_ = 1;
};

struct Limit {
    NonZero count;
    bool operator==(const Limit&) const = default;
};

// Holds no wire type, so walking it would not compile: it stands for an internal payload.
struct NotBridged {
    const void* handle = nullptr;
    bool operator==(const NotBridged&) const = default;
};

// An enumeration with payloads: four bridge cases, then two internal ones. Its first case has a
// default member initializer, which leaves the variant without a default constructor.
struct Signal {
    struct Start {
        Label label;
        Mode mode = Mode::automatic;
        bool operator==(const Start&) const = default;
    };
    struct ModeChanged {
        Mode mode;
        bool operator==(const ModeChanged&) const = default;
    };
    struct TimeChanged {
        bool operator==(const TimeChanged&) const = default;
    };
    struct Attach {
        Blob blob;
        std::optional<Limit> limit;
        bool operator==(const Attach&) const = default;
    };
    struct Reset {
        NotBridged state;
        bool operator==(const Reset&) const = default;
    };
    struct Forget {
        bool operator==(const Forget&) const = default;
    };
    Variant<Start, ModeChanged, TimeChanged, Attach, Reset, Forget> value;
    bool operator==(const Signal&) const = default;
};

struct Request {
    std::uint32_t id = 0;
    Signal signal;
    std::map<std::string, Numbers> tags;
    bool operator==(const Request&) const = default;
};

struct Batch {
    std::vector<Request> requests;
    Scalars scalars;
    bool operator==(const Batch&) const = default;
};

// A nested type without maps, so any value decoded from input re-encodes to the same bytes.
struct Journal {
    std::vector<Signal> signals;
    Scalars scalars;
    std::vector<MaybeFlag> flags;
    std::optional<Labels> labels;
    Renders renders;
    RenderGroups render_groups;
    bool operator==(const Journal&) const = default;
};

// Shared values at several depths and bytes of its own between them, as a view model holds a
// list's rows.
struct SharedPages {
    std::uint32_t revision = 0;
    std::vector<Shared<Journal>> pages;
    SharedLabels titles;
    std::optional<Shared<Label>> footer;
    bool operator==(const SharedPages&) const = default;
};

// A row that is one of two kinds of shared value, as a list's rows of mixed kinds are.
struct MixedRow {
    struct Page {
        Shared<Journal> journal;
        bool operator==(const Page&) const = default;
    };
    struct Title {
        Shared<Label> label;
        bool operator==(const Title&) const = default;
    };
    Variant<Page, Title> value;
    bool operator==(const MixedRow&) const = default;
};

struct MixedRows {
    std::vector<MixedRow> rows;
    bool operator==(const MixedRows&) const = default;
};

// Holds user text: never printed.
struct Credentials {
    std::string passphrase;
    bool operator==(const Credentials&) const = default;
};

// A safe record holding one that is not: only the inner one is redacted.
struct Login {
    Label user;
    Credentials credentials;
    bool operator==(const Login&) const = default;
};

}  // namespace orvella::wire::test_types

template <>
struct orvella::wire::Leaf<orvella::wire::test_types::NonZero> {
    using Wire = std::uint32_t;
    static std::uint32_t to_wire(const test_types::NonZero& number) { return number.get(); }
    static Result<test_types::NonZero, std::string> from_wire(std::uint32_t number) {
        return test_types::NonZero::make(number);
    }
};

ORVELLA_WIRE_ENUM(orvella::wire::test_types::Mode, "Mode", automatic, userDirected, manual);
ORVELLA_WIRE_VARIANT(orvella::wire::test_types::Signal, "Signal", 4, start, modeChanged,
                     timeChanged, attach, Reset, Forget);
ORVELLA_WIRE_VARIANT(orvella::wire::test_types::MixedRow, "MixedRow", 2, page, title);

ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Label);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Render);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Signal);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Request);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Scalars);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Limit);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::MaybeFlag);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Numbers);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Blob);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Dictionary);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Renders);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Labels);
ORVELLA_WIRE_DEBUG_SAFE(orvella::wire::test_types::Login);

ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Render);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Label);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::MaybeFlag);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Numbers);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Blob);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Dictionary);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Renders);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::RenderGroups);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Labels);
ORVELLA_WIRE_SHARED_DECLARE(orvella::wire::test_types::Label);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::SharedLabels);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Scalars);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Limit);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Mode);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Signal);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Request);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Batch);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Journal);
ORVELLA_WIRE_SHARED_DECLARE(orvella::wire::test_types::Journal);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::SharedPages);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::MixedRow);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::MixedRows);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Credentials);
ORVELLA_WIRE_DECLARE(orvella::wire::test_types::Login);
