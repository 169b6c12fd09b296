// SPDX-License-Identifier: Apache-2.0

#include "render/page_codec.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/message_catalog.h"
#include "render/image_data.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// Only arithmetic and enum types are copied as their raw bytes with memcpy; any other type goes
// through one of the Field overloads or a field list in Transfer.
template <class T>
inline constexpr bool kPlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Appends to the caller's string and never clears it, so EncodePage adds its bytes after whatever
// out already holds.
class TEncoder {
 public:
  explicit TEncoder(std::string& out) : out_(out) {}

  template <class T>
  requires kPlainValue<T>
  void Field(const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.append(bytes, sizeof(T));
  }
  // A string is written as a 32-bit length followed by its bytes, with no terminator: "abc" takes
  // 4 + 3 = 7 bytes.
  void Field(const std::string& text) {
    Field(static_cast<std::uint32_t>(text.size()));
    out_ += text;
  }
  // The decoder reads these bits back as a std::uint64_t and rebuilds the styles with FromBits.
  void Field(const TFontStyles& styles) { Field(styles.Bits()); }

 private:
  std::string& out_;
};

// Reads forward through a view it does not own, so the bytes must outlive it; every read goes
// through Take, which checks the length before moving on.
class TDecoder {
 public:
  explicit TDecoder(std::string_view in) : in_(in) {}

  template <class T>
  requires kPlainValue<T>
  void Field(T& value) { std::memcpy(&value, Take(sizeof(T)), sizeof(T)); }
  void Field(std::string& text) {
    std::uint32_t size = 0;
    Field(size);
    // Take checks the length before the bytes are copied; a length of 0 gives an empty string.
    text.assign(Take(size), size);
  }
  void Field(TFontStyles& styles) {
    std::uint64_t bits = 0;
    Field(bits);
    styles = TFontStyles::FromBits(bits);
  }
  // DecodePage uses this to reject bytes left over after the last field.
  bool AtEnd() const { return pos_ == in_.size(); }
  // A count of items read from the bytes, checked against the bytes left.
  std::uint32_t Checked(std::uint32_t count) const {
    // Each item needs at least one byte. With 10 bytes left, a count of 11 raises here. A count of
    // 10 passes, and if the items do not fit, a later Take raises instead.
    if (count > in_.size() - pos_) throw ERenderError(N_("A cached page is damaged (a long path)"));
    return count;
  }

 private:
  const char* Take(std::size_t size) {
    // Comparing with the bytes left, rather than adding size to pos_, means a huge size cannot
    // wrap around; pos_ never passes in_.size().
    if (size > in_.size() - pos_)
      throw ERenderError(N_("A cached page is damaged (it ends early)"));
    const char* at = in_.data() + pos_;
    pos_ += size;
    return at;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
};

// The fields of every part of a page, in stream order: the one list both directions follow.
// Value is const when encoding.
template <class Coder, class Value>
void Transfer(Coder& c, Value& v) {
  using T = std::remove_const_t<Value>;
  // Plain values, strings and font styles are the leaves handed to the coder. Every other type
  // recurses in the order listed, and that order is the stream layout, so reordering a list
  // changes both directions at once.
  if constexpr (kPlainValue<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, TFontStyles>) {
    c.Field(v);
  } else if constexpr (std::is_same_v<T, TBox>) {
    Transfer(c, v.Left);
    Transfer(c, v.Top);
    Transfer(c, v.Width);
    Transfer(c, v.Height);
  } else if constexpr (std::is_same_v<T, TFontSpec>) {
    Transfer(c, v.Name);
    Transfer(c, v.Size);
    Transfer(c, v.Style);
    Transfer(c, v.Color);
  } else if constexpr (std::is_same_v<T, TTextOp>) {
    Transfer(c, v.Box);
    Transfer(c, v.Text);
    Transfer(c, v.Font);
    Transfer(c, v.Align);
    Transfer(c, v.WordWrap);
    Transfer(c, v.Background);
    Transfer(c, v.Rotation);
  } else if constexpr (std::is_same_v<T, TLineOp>) {
    Transfer(c, v.X1);
    Transfer(c, v.Y1);
    Transfer(c, v.X2);
    Transfer(c, v.Y2);
    Transfer(c, v.Weight);
    Transfer(c, v.Color);
    Transfer(c, v.Style);
  } else if constexpr (std::is_same_v<T, TRectOp>) {
    Transfer(c, v.Box);
    Transfer(c, v.Fill);
    Transfer(c, v.Pen);
    Transfer(c, v.Weight);
  } else if constexpr (std::is_same_v<T, TShapeOp>) {
    Transfer(c, v.Kind);
    Transfer(c, v.Box);
    Transfer(c, v.Fill);
    Transfer(c, v.Pen);
    Transfer(c, v.Weight);
    Transfer(c, v.Style);
    Transfer(c, v.Radius);
  } else if constexpr (std::is_same_v<T, TPathStep>) {
    Transfer(c, v.Verb);
    Transfer(c, v.X);
    Transfer(c, v.Y);
    Transfer(c, v.Radius);
    Transfer(c, v.From);
    Transfer(c, v.To);
  } else if constexpr (std::is_same_v<T, TPathOp>) {
    // When decoding, Field overwrites this count with the stored one before the resize.
    std::uint32_t count = static_cast<std::uint32_t>(v.Steps.size());
    c.Field(count);
    if constexpr (!std::is_const_v<Value>) {
      // Each step takes more than a byte: a count beyond the bytes left is damage.
      v.Steps.resize(c.Checked(count));
    }
    // Encoding walks the existing steps; decoding walks the steps the resize just created and
    // fills each one.
    for (auto& step : v.Steps) Transfer(c, step);
    Transfer(c, v.Fill);
    Transfer(c, v.Pen);
    Transfer(c, v.Weight);
    Transfer(c, v.Style);
  } else if constexpr (std::is_same_v<T, TImageOp>) {
    Transfer(c, v.Box);
    Transfer(c, v.Clip);
    // The picture as its file's bytes; read back, its header is read again.
    if constexpr (std::is_const_v<Value>) {
      // A presence flag comes first, so an absent image costs one bool and no length.
      c.Field(v.Image != nullptr);
      if (v.Image != nullptr) c.Field(v.Image->Bytes);
    } else {
      bool present = false;
      c.Field(present);
      if (present) {
        std::string bytes;
        c.Field(bytes);
        v.Image = ReadImageData(std::move(bytes));
      }
    }
  } else {
    // The condition depends on T, so it fails only when a type without a list is instantiated, for
    // example a new TDrawOp alternative reached through std::visit.
    static_assert(sizeof(T) == 0, "a part of a page without its field list");
  }
}

using TOpKind = std::uint8_t;
// Each kind is stored as its variant index in one TOpKind byte, so every index must fit in that
// byte.
static_assert(std::variant_size_v<TDrawOp> <= 255);

// The fold compares kind with each index from 0 to N-1 and default-constructs the alternative
// whose index matches; variant::emplace needs its index at compile time.
template <std::size_t... I>
void EmplaceKind(TDrawOp& op, std::size_t kind, std::index_sequence<I...>) {
  ((kind == I ? (void)op.emplace<I>() : void()), ...);
}

}  // namespace

void EncodePage(const TPage& page, std::string& out) {
  TEncoder c(out);
  Transfer(c, page.Width);
  Transfer(c, page.Height);
  Transfer(c, page.PageNo);
  // The operation count is a std::uint32_t, followed by each operation's kind byte and fields.
  c.Field(static_cast<std::uint32_t>(page.Ops.size()));
  for (const TDrawOp& op : page.Ops) {
    c.Field(static_cast<TOpKind>(op.index()));
    std::visit([&c](const auto& kind) { Transfer(c, kind); }, op);
  }
}

TPage DecodePage(std::string_view bytes) {
  TDecoder c(bytes);
  TPage page;
  Transfer(c, page.Width);
  Transfer(c, page.Height);
  Transfer(c, page.PageNo);
  std::uint32_t count = 0;
  Transfer(c, count);
  // Every operation takes at least its kind's byte: a count beyond that is damage.
  if (count > bytes.size())
    throw ERenderError(N_("A cached page is damaged (too many operations)"));
  // Each new element starts as the variant's first alternative until EmplaceKind replaces it.
  page.Ops.resize(count);
  for (TDrawOp& op : page.Ops) {
    TOpKind kind = 0;
    c.Field(kind);
    // With five kinds, any kind byte of 5 or more raises and names the value.
    if (kind >= std::variant_size_v<TDrawOp>) {
      throw ERenderError(
          Format(N_("A cached page is damaged (operation kind %u)"), unsigned{kind}));
    }
    EmplaceKind(op, kind, std::make_index_sequence<std::variant_size_v<TDrawOp>>());
    std::visit([&c](auto& k) { Transfer(c, k); }, op);
  }
  // The record must be exactly one page: trailing bytes raise just as a short record does.
  if (!c.AtEnd()) throw ERenderError(N_("A cached page is damaged (bytes after its end)"));
  return page;
}

}  // namespace zorv::render
