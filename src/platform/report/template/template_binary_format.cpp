// SPDX-License-Identifier: Apache-2.0

#include "report/template/template_binary_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {
// Each item starts with one of these bytes: an object is tagObject, its class name and object name
// strings, its properties, its nested objects, then tagEnd.
enum TTag : unsigned char {
  tagEnd = 0x00,
  tagObject = 0x01,
  tagProperty = 0x02,
  tagInteger = 0x10,
  tagFloat = 0x11,
  tagString = 0x12,
  tagFalse = 0x13,
  tagTrue = 0x14,
  tagIdent = 0x15,
  tagSet = 0x16,
  tagList = 0x17,
  tagBinary = 0x18,
};

// Little-endian base-128: seven bits per byte, with the high bit set on all but the last; 300
// becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

// Length-prefixed with no terminator, so strings may hold any bytes, zeros included.
void PutString(std::string& out, std::string_view s) {
  PutVarint(out, s.size());
  out.append(s);
}

// Sets and lists share one layout: the tag, the item count, then each item as a string.
void PutItems(std::string& out, TTag tag, const std::vector<std::string>& items) {
  out += static_cast<char>(tag);
  PutVarint(out, items.size());
  for (const std::string& s : items) PutString(out, s);
}

void PutValue(std::string& out, const TTemplateValue& v) {
  using K = TTemplateValueKind;
  switch (v.Kind) {
    case K::vkInteger: {
      out += static_cast<char>(tagInteger);
      auto u = static_cast<std::uint64_t>(v.Integer);
      // Zigzag encoding keeps small negatives short: -3 becomes 5 and 3 becomes 6.
      PutVarint(out, (u << 1) ^ (v.Integer < 0 ? ~std::uint64_t{0} : 0));
      break;
    }
    case K::vkFloat: {
      out += static_cast<char>(tagFloat);
      auto bits = std::bit_cast<std::uint64_t>(v.Float);
      // Eight bytes, least significant first, whatever the host's byte order.
      for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
      break;
    }
    case K::vkString:
      out += static_cast<char>(tagString);
      PutString(out, v.Text);
      break;
    case K::vkIdent:
      out += static_cast<char>(tagIdent);
      PutString(out, v.Text);
      break;
    case K::vkBoolean:
      out += static_cast<char>(v.Boolean ? tagTrue : tagFalse);
      break;
    case K::vkSet:
      PutItems(out, tagSet, v.Items);
      break;
    case K::vkList:
      PutItems(out, tagList, v.Items);
      break;
    case K::vkBinary:
      out += static_cast<char>(tagBinary);
      PutString(out, v.Text);
      break;
  }
}

// Reads the bytes once, front to back, and hands each object and property to the sink as it goes,
// building no tree.
class TBinaryParser {
 public:
  TBinaryParser(std::string_view bytes, TTemplateSink& sink) : bytes_(bytes), sink_(sink) {}

  void Parse() {
    // Checks run in this order: size cap, signature, version byte, root object tag, then no
    // trailing bytes once the root closes.
    if (bytes_.size() > kMaxTemplateBytes) {
      throw EReadError(Format(N_("Binary template of %zu bytes is larger than %zu bytes"),
                              bytes_.size(), kMaxTemplateBytes));
    }
    if (!IsBinaryTemplate(bytes_)) Fail(N_("not a binary template (magic header missing)"), 0);
    // IsBinaryTemplate ignores the last magic byte; it is compared here separately, so another
    // version is told apart from input that is not binary.
    if (bytes_.size() < kTemplateMagic.size() ||
        bytes_[kTemplateMagic.size() - 1] != kTemplateMagic.back()) {
      Fail(N_("unsupported binary template version"), kTemplateMagic.size() - 1);
    }
    pos_ = kTemplateMagic.size();
    size_t at = pos_;
    if (Byte("the root object") != tagObject) Fail(N_("expected the root object"), at);
    // The root is depth 1; ParseObject recurses for each nested object.
    ParseObject(at, 1);
    // Anything after the root's end tag is refused.
    if (pos_ != bytes_.size())
      Fail(Format(N_("%zu bytes after the end of the template"), bytes_.size() - pos_), pos_);
  }

 private:
  // Every error names the byte offset where the failing item began.
  [[noreturn]] static void Fail(const std::string& what, size_t at) {
    throw EReadError(Format(N_("Binary template offset %zu: %s"), at, what.c_str()));
  }

  unsigned char Byte(const char* what) {
    // Every read goes through this bound check, so running off the end raises instead of reading
    // past bytes_.
    if (pos_ >= bytes_.size()) Fail(std::string("truncated: ") + what + " missing", pos_);
    return static_cast<unsigned char>(bytes_[pos_++]);
  }

  std::uint64_t Varint(const char* what) {
    size_t at = pos_;
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      // At most ten bytes: shift runs 0, 7, ..., 63, and an eleventh byte is refused before it is
      // read.
      if (shift > 63) Fail(std::string("a length or number in ") + what + " is too long", at);
      unsigned char b = Byte(what);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
  }

  // A view of the bytes, valid as long as they are.
  std::string_view String(const char* what) {
    size_t at = pos_;
    std::uint64_t n = Varint(what);
    // pos_ never exceeds the size, so this subtraction cannot wrap.
    if (n > bytes_.size() - pos_) {
      Fail(Format(N_("truncated: %s of %llu bytes runs past the end"), what,
                  static_cast<unsigned long long>(n)),
           at);
    }
    std::string_view s = bytes_.substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return s;
  }

  void Items(const char* what, std::vector<std::string>& items) {
    size_t at = pos_;
    std::uint64_t n = Varint(what);
    // Each item takes at least one byte, which bounds n before anything is allocated.
    if (n > bytes_.size() - pos_) Fail(Format(N_("truncated: %s runs past the end"), what), at);
    for (std::uint64_t i = 0; i < n; ++i) {
      // Each item is charged to the same budget as objects and properties.
      budget_.Take({true, pos_});
      items.emplace_back(String(what));
    }
  }

  // Into value_, whose buffers are kept from one value to the next.
  void Value() {
    using K = TTemplateValueKind;
    size_t at = pos_;
    TTemplateValue& v = value_;
    // Cleared so that no field carries over from the previous property.
    v.Integer = 0;
    v.Float = 0;
    v.Boolean = false;
    v.Text.clear();
    v.Items.clear();
    switch (Byte("a value")) {
      case tagInteger: {
        std::uint64_t z = Varint("an integer");
        v.Kind = K::vkInteger;
        // Undoes the zigzag: z = 5 gives 2 XOR all ones, which is -3; z = 6 gives 3.
        v.Integer = static_cast<long long>((z >> 1) ^ (~(z & 1) + 1));
        return;
      }
      case tagFloat: {
        // Checked against the bytes left before the eight reads, which then need no per-byte
        // check.
        if (bytes_.size() - pos_ < 8) Fail(N_("truncated: a number runs past the end"), at);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
        }
        v.Kind = K::vkFloat;
        v.Float = std::bit_cast<double>(bits);
        // NaN and infinities are refused.
        if (!std::isfinite(v.Float)) Fail(N_("a number is not finite"), at);
        return;
      }
      case tagString:
        v.Kind = K::vkString;
        v.Text = String("a string");
        return;
      case tagFalse:
      case tagTrue:
        v.Kind = K::vkBoolean;
        // The tag byte just read decides the value.
        v.Boolean = static_cast<unsigned char>(bytes_[at]) == tagTrue;
        return;
      case tagIdent:
        v.Kind = K::vkIdent;
        v.Text = String("an identifier");
        return;
      case tagSet:
        v.Kind = K::vkSet;
        Items("a set", v.Items);
        return;
      case tagList:
        v.Kind = K::vkList;
        Items("a list", v.Items);
        return;
      case tagBinary:
        v.Kind = K::vkBinary;
        v.Text = String("binary data");
        return;
      default:
        Fail(Format(N_("unknown value tag 0x%02X"), static_cast<unsigned char>(bytes_[at])), at);
    }
  }

  // The object tag at `at` has been read. Sends the object, its properties and its nested
  // objects to the sink as they are read.
  void ParseObject(size_t at, int depth) {
    // Bounds the recursion, so deeply nested input raises instead of exhausting the stack.
    if (depth > kMaxTemplateDepth) {
      Fail(Format(N_("objects are nested more than %d deep"), kMaxTemplateDepth), at);
    }
    const TTemplatePos pos{true, at};
    // Charged once per object, before its names are read.
    budget_.Take(pos);
    const std::string_view class_name = String("a class name");
    const std::string_view name = String("an object name");
    // The sink hears of the object before any of its properties or nested objects.
    sink_.BeginObject(class_name, name, pos);
    bool nested = false;
    for (;;) {
      size_t tag_at = pos_;
      unsigned char tag = Byte("the end of an object");
      if (tag == tagEnd) {
        sink_.EndObject();
        return;
      }
      if (tag == tagObject) {
        nested = true;
        ParseObject(tag_at, depth + 1);
      } else if (tag == tagProperty) {
        // All properties must come before the first nested object; one after it is an error.
        if (nested) Fail(N_("a property follows a nested object"), tag_at);
        const TTemplatePos property_pos{true, tag_at};
        budget_.Take(property_pos);
        const std::string_view path = String("a property name");
        Value();
        // value_ is reused for the next property, so the sink must take what it needs from it now.
        sink_.Property(path, value_, property_pos);
      } else {
        Fail(Format(N_("unknown tag 0x%02X"), tag), tag_at);
      }
    }
  }

  std::string_view bytes_;
  TTemplateSink& sink_;
  size_t pos_ = 0;
  TTemplateBudget budget_;
  TTemplateValue value_;  // of the property being read
};
}  // namespace

bool IsBinaryTemplate(std::string_view bytes) {
  // The signature is the magic without its last byte, the version that Parse checks; input shorter
  // than the signature compares unequal.
  const std::string_view signature = kTemplateMagic.substr(0, kTemplateMagic.size() - 1);
  return bytes.substr(0, signature.size()) == signature;
}

void TTemplateBinaryWriter::BeginObject(std::string_view class_name, std::string_view name,
                                        const TTemplatePos& /*pos*/) {
  out_ += static_cast<char>(tagObject);
  PutString(out_, class_name);
  PutString(out_, name);
}

void TTemplateBinaryWriter::Property(std::string_view path, const TTemplateValue& value,
                                     const TTemplatePos& /*pos*/) {
  out_ += static_cast<char>(tagProperty);
  PutString(out_, path);
  PutValue(out_, value);
}

void TTemplateBinaryWriter::EndObject() { out_ += static_cast<char>(tagEnd); }

// Serializes a whole tree by replaying it into the streaming writer.
std::string WriteTemplateBinary(const TTemplateNode& root) {
  std::string out;
  TTemplateBinaryWriter writer(out);
  SendTemplateTree(root, writer);
  return out;
}

// Builds a tree from the same event stream that ParseTemplateBinary sends to any sink.
TTemplateNode ParseTemplateBinary(std::string_view bytes) {
  TTemplateTreeBuilder builder;
  ParseTemplateBinary(bytes, builder);
  return builder.TakeRoot();
}

void ParseTemplateBinary(std::string_view bytes, TTemplateSink& sink) {
  TBinaryParser(bytes, sink).Parse();
}

}  // namespace zorv
