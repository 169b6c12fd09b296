// SPDX-License-Identifier: Apache-2.0
// Outline: text for HTML (escaping, UTF-8 repair); colours and lengths as CSS; the font classes
// a page brings; the ops of a page as positioned elements, in drawing order so that what a page
// draws later covers what it drew before, as on paper.
#include "render/html_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "render/atomic_file_p.h"
#include "render/colors_p.h"
#include "render/font_map.h"
#include "render/pdf_writer.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// Families that draw Chinese on the systems a reader is likely to have, then the generic one.
constexpr const char* kCjkFallback =
    "\"Noto Sans CJK SC\",\"Source Han Sans SC\",\"WenQuanYi Micro Hei\",\"Microsoft YaHei\","
    "\"PingFang SC\",\"SimSun\"";

// The length of a valid UTF-8 sequence at s[i], or 0.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  // Example: C3 A9 gives 2 with value 0xE9. The overlong C0 80 (value 0 < 0x80) and the surrogate
  // ED A0 80 (0xD800) both give 0.
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned min = 0;
  unsigned value = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 2, min = 0x80, value = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, min = 0x800, value = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, value = c & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of s is invalid, not read past.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    value = (value << 6) | (cc & 0x3Fu);
  }
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return n;
}

// Text as HTML character data (and attribute values): markup characters escaped, control
// characters other than line breaks and tabs dropped, bytes that are not UTF-8 replaced.
void AppendEscaped(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const size_t n = Utf8SequenceLength(text, i);
    // Only the lead byte is skipped, so a bad three-byte sequence can become up to three
    // replacement characters.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.substr(i, n));
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') {
      out += c;
    } else if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      out += '\n';
    }
    i += n;
  }
}

// Bytes as base64 (RFC 4648, padded).
void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Room for the padded output: every started group of 3 bytes makes 4 digits.
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    const auto b2 = static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[b0 >> 2];
    out += kDigits[((b0 & 3) << 4) | (b1 >> 4)];
    out += kDigits[((b1 & 15) << 2) | (b2 >> 6)];
    out += kDigits[b2 & 63];
  }
  // With one byte left, two digits and "==" are written; with two left, three digits and "=".
  // Example: "Ma" gives "TWE=".
  if (i < bytes.size()) {
    const unsigned b0 = static_cast<unsigned char>(bytes[i]);
    const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    out += kDigits[b0 >> 2];
    out += kDigits[((b0 & 3) << 4) | (b1 >> 4)];
    out += i + 1 < bytes.size() ? kDigits[(b1 & 15) << 2] : '=';
    out += '=';
  }
}

void AppendMm(std::string& out, TMicrons microns) {
  char buffer[32];
  // Example: 1500 um gives "1.500mm".
  std::snprintf(buffer, sizeof buffer, "%.3fmm", microns / 1000.0);
  out += buffer;
}

// "#rrggbb"; false for a colour that is not drawn.
bool AppendColor(std::string& out, TColor color) {
  double r = 0, g = 0, b = 0;
  if (!detail::ColorToRgb(color, r, g, b)) return false;
  char buffer[8];
  // Each part is rounded back to 0..255. Example: red 1.0 gives "ff".
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", static_cast<int>(std::lround(r * 255)),
                static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)));
  out += buffer;
  return true;
}

void AppendBox(std::string& out, TMicrons left, TMicrons top, TMicrons width, TMicrons height) {
  out += "left:";
  AppendMm(out, left);
  out += ";top:";
  AppendMm(out, top);
  out += ";width:";
  AppendMm(out, width);
  out += ";height:";
  AppendMm(out, height);
}

// The pen width as CSS: the thinnest visible line under 1 um.
void AppendPen(std::string& out, TMicrons weight) {
  if (weight < 1) {
    out += "1px";
  } else {
    AppendMm(out, weight);
  }
}

// The CSS family list: the report's own name, the families it maps to here, then fallbacks.
std::string FamilyList(const std::string& name) {
  std::string list;
  auto add = [&list](std::string_view family) {
    if (family.empty()) return;
    std::string quoted = "\"";
    for (char c : family) {
      // Quotes, backslashes, angle brackets, semicolons and braces are dropped, so a name cannot
      // end its quoted string or its CSS rule.
      if (c != '"' && c != '\\' && c != '<' && c != '>' && c != ';' && c != '{' && c != '}') {
        quoted += c;
      }
    }
    quoted += '"';
    // A family already in the list is skipped, so one that matches the report's name is not
    // repeated.
    if (list.find(quoted) != std::string::npos) return;
    if (!list.empty()) list += ',';
    list += quoted;
  };
  std::string escaped;
  AppendEscaped(escaped, name);
  // The report's own name comes first, so a reader who has that font installed sees it.
  add(escaped);
  const TFontFamily resolved = ResolveFontFamily(name);
  std::string_view families = resolved.Families;
  // Families is split at commas. Example: "DejaVu Sans,Noto Sans CJK SC" adds two quoted names.
  while (!families.empty()) {
    const size_t comma = families.find(',');
    add(families.substr(0, comma));
    if (comma == std::string_view::npos) break;
    families.remove_prefix(comma + 1);
  }
  list += ',';
  list += kCjkFallback;
  // The generic family follows Primary. "Mono" is tested first, so "DejaVu Sans Mono" gives
  // monospace. "Serif" without "Sans" gives serif; anything else, such as "Noto Sans CJK SC",
  // gives sans-serif.
  const bool serif = resolved.Primary.find("Serif") != std::string::npos &&
                     resolved.Primary.find("Sans") == std::string::npos;
  const bool mono = resolved.Primary.find("Mono") != std::string::npos;
  list += mono ? ",monospace" : serif ? ",serif" : ",sans-serif";
  return list;
}

// The escaped title goes between kHead and kStyle.
constexpr const char* kHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"generator\" content=\"ZorvMgr\">\n<title>";
constexpr const char* kStyle =
    "</title>\n<style>\n"
    "body{margin:0;padding:4mm 0;background:#8a8a8a}\n"
    ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto 4mm auto;"
    "box-shadow:0 0 1.5mm rgba(0,0,0,.5)}\n"
    ".page>*{position:absolute;box-sizing:border-box;margin:0;padding:0}\n"
    ".t{overflow:hidden;white-space:pre;line-height:1.17}\n"
    ".w{white-space:pre-wrap;overflow-wrap:anywhere}\n"
    ".p{overflow:hidden}.p>img{position:absolute;display:block;max-width:none}\n"
    "@media print{body{padding:0;background:none}.page{margin:0;box-shadow:none;"
    "break-after:page}}\n"
    "</style>\n</head>\n<body>\n";

}  // namespace

struct THtmlWriter::TImpl {
  // File is created by the constructor, so a path that cannot be created fails before any page.
  detail::TAtomicFile File;
  int Pages = 0;
  // Done is set only after a successful Commit. Failed is set by a failed page, and held through
  // Finish until the commit succeeds.
  bool Done = false;
  bool Failed = false;
  std::vector<TFontSpec> Fonts;  // font class n is Fonts[n]
  // The page's markup, rebuilt by each AddPage and written only once the whole page is built.
  std::string Out;

  explicit TImpl(std::string path) : File(std::move(path)) {}

  // The class of a font; a font not seen before gets its rule into styles.
  size_t FontClass(const TFontSpec& font, std::string& styles) {
    // A linear search by TFontSpec equality; classes are numbered across the whole document.
    for (size_t i = 0; i < Fonts.size(); ++i) {
      if (Fonts[i] == font) return i;
    }
    Fonts.push_back(font);
    const size_t n = Fonts.size() - 1;
    char buffer[64];
    // The size is clamped to 1..1000 pt. Example: the first font, at 10 pt, starts
    // ".f0{font-size:10pt;".
    std::snprintf(buffer, sizeof buffer, ".f%zu{font-size:%dpt;", n,
                  std::clamp(font.Size, detail::kMinFontSize, detail::kMaxFontSize));
    styles += buffer;
    if (font.Style.Contains(TFontStyle::fsBold)) styles += "font-weight:bold;";
    if (font.Style.Contains(TFontStyle::fsItalic)) styles += "font-style:italic;";
    const bool underline = font.Style.Contains(TFontStyle::fsUnderline);
    const bool strike = font.Style.Contains(TFontStyle::fsStrikeOut);
    if (underline || strike) {
      styles += "text-decoration:";
      styles += underline && strike ? "underline line-through;"
                : underline         ? "underline;"
                                    : "line-through;";
    }
    styles += "color:";
    // A font colour that is not drawn still needs a value: transparent hides the text, but it
    // keeps its space.
    if (!AppendColor(styles, font.Color)) styles += "transparent";
    styles += ";font-family:" + FamilyList(font.Name) + "}\n";
    return n;
  }

  void Text(const TTextOp& op, std::string& styles) {
    // A box with no width or height draws nothing and creates no font class.
    if (op.Box.Width <= 0 || op.Box.Height <= 0) return;
    const size_t font = FontClass(op.Font, styles);
    Out += "<div class=\"t";
    if (op.WordWrap) Out += " w";
    Out += " f" + std::to_string(font) + "\" style=\"";
    const TBox box = LayoutBox(op);  // turned about its centre, the element's own
    AppendBox(Out, box.Left, box.Top, box.Width, box.Height);
    switch (op.Rotation) {
      case TRotation::Deg90:
        Out += ";transform:rotate(90deg)";
        break;
      case TRotation::Deg180:
        Out += ";transform:rotate(180deg)";
        break;
      case TRotation::Deg270:
        Out += ";transform:rotate(270deg)";
        break;
      default:
        break;
    }
    // Left is CSS's default, so it adds nothing.
    if (op.Align != THAlign::Left) {
      Out += op.Align == THAlign::Right ? ";text-align:right" : ";text-align:center";
    }
    std::string background;
    if (AppendColor(background, op.Background)) Out += ";background:" + background;
    Out += "\">";
    AppendEscaped(Out, op.Text);
    Out += "</div>\n";
  }

  void Line(const TLineOp& op) {
    std::string color;
    // A pen colour that is not drawn means no line.
    if (!AppendColor(color, op.Color)) return;
    const TMicrons w = std::max<TMicrons>(op.Weight, 0);
    // A horizontal or vertical line is a filled div. Example: (1000,2000) to (5000,2000) with w
    // 200 gives left 900, top 1900, width 4200 and height 0.200mm. A line that is a single point
    // becomes a w by w square.
    if (op.X1 == op.X2 || op.Y1 == op.Y2) {
      // Square ends: the pen covers w/2 beyond each end.
      const TMicrons left = std::min(op.X1, op.X2) - w / 2;
      const TMicrons top = std::min(op.Y1, op.Y2) - w / 2;
      const TMicrons length_x = std::abs(op.X2 - op.X1) + w;
      const TMicrons length_y = std::abs(op.Y2 - op.Y1) + w;
      Out += "<div style=\"left:";
      AppendMm(Out, left);
      Out += ";top:";
      AppendMm(Out, top);
      Out += ";width:";
      if (op.X1 == op.X2) {
        AppendPen(Out, w);
      } else {
        AppendMm(Out, length_x);
      }
      Out += ";height:";
      if (op.X1 == op.X2) {
        AppendMm(Out, length_y);
      } else {
        AppendPen(Out, w);
      }
      Out += ";background:" + color + "\"></div>\n";
      return;
    }
    // A slanted line: an SVG over its bounding box, in micrometres.
    const TMicrons left = std::min(op.X1, op.X2) - w;
    const TMicrons top = std::min(op.Y1, op.Y2) - w;
    const TMicrons width = std::abs(op.X2 - op.X1) + 2 * w;
    const TMicrons height = std::abs(op.Y2 - op.Y1) + 2 * w;
    char buffer[256];
    Out += "<svg style=\"";
    AppendBox(Out, left, top, width, height);
    // The viewBox is in micrometres, one unit per um of the box. A pen under 1 um is drawn 1 unit
    // wide with non-scaling-stroke, as a hairline of about one screen pixel.
    std::snprintf(buffer, sizeof buffer,
                  "\" viewBox=\"0 0 %d %d\"><line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" "
                  "stroke=\"%s\" stroke-width=\"%d\" stroke-linecap=\"square\"%s/></svg>\n",
                  width, height, op.X1 - left, op.Y1 - top, op.X2 - left, op.Y2 - top,
                  color.c_str(), std::max<TMicrons>(w, 1),
                  w < 1 ? " vector-effect=\"non-scaling-stroke\"" : "");
    Out += buffer;
  }

  // A path as an SVG over its bounding box (widened by the pen), in micrometres: a chart's
  // bars, areas, lines and slices stay vectors in the page.
  void Path(const TPathOp& op) {
    std::string fill, pen;
    const bool filled = AppendColor(fill, op.Fill);
    const bool framed = AppendColor(pen, op.Pen);
    if ((!filled && !framed) || op.Steps.empty()) return;
    // A framed path's pen is at least 1 um wide; an unframed one needs no margin.
    const TMicrons w = framed ? std::max<TMicrons>(op.Weight, 1) : 0;
    const TBox bounds = PathBounds(op);
    const TMicrons left = bounds.Left - w, top = bounds.Top - w;
    const TMicrons width = bounds.Width + 2 * w, height = bounds.Height + 2 * w;
    char buffer[160];
    Out += "<svg style=\"";
    AppendBox(Out, left, top, width, height);
    std::snprintf(buffer, sizeof buffer, "\" viewBox=\"0 0 %d %d\"><path d=\"", width, height);
    Out += buffer;
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
    bool have_point = false;
    for (const TPathStep& st : op.Steps) {
      switch (st.Verb) {
        case TPathVerb::Move:
        case TPathVerb::Line:
          // Points are made relative to the SVG's top-left corner, so they fit its viewBox.
          std::snprintf(buffer, sizeof buffer, "%c%d %d ", st.Verb == TPathVerb::Move ? 'M' : 'L',
                        st.X - left, st.Y - top);
          Out += buffer;
          have_point = true;
          break;
        case TPathVerb::Arc: {
          const double from = st.From;
          double to = st.To;
          while (to < from) to += 360;
          auto at = [&](double degrees, double& x, double& y) {
            x = st.X - left + st.Radius * std::cos(degrees * kRadiansPerDegree);
            y = st.Y - top + st.Radius * std::sin(degrees * kRadiansPerDegree);
          };
          double x = 0, y = 0;
          at(from, x, y);
          // The arc's start joins the current point with a line when there is one, as a pie slice
          // joins its centre; otherwise it begins a new subpath.
          std::snprintf(buffer, sizeof buffer, "%c%.0f %.0f ", have_point ? 'L' : 'M', x, y);
          Out += buffer;
          have_point = true;
          // SVG arcs cannot make a full turn in one piece: at most half a turn each.
          const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / 180)));
          for (int i = 1; i <= pieces; ++i) {
            at(from + (to - from) * i / pieces, x, y);
            // The large-arc flag stays 0, since no piece exceeds 180 degrees. Sweep 1 follows
            // rising angles, which turn clockwise with y pointing down. Example: 0 to 360 is two
            // pieces.
            std::snprintf(buffer, sizeof buffer, "A%d %d 0 0 1 %.0f %.0f ", st.Radius, st.Radius, x,
                          y);
            Out += buffer;
          }
          break;
        }
        case TPathVerb::Close:
          Out += "Z ";
          break;
      }
    }
    // Every step ends in a space; the last one is trimmed before the closing quote.
    if (Out.back() == ' ') Out.pop_back();
    Out += "\" fill=\"" + (filled ? fill : std::string("none")) + "\"";
    if (framed) {
      std::snprintf(buffer, sizeof buffer, " stroke-width=\"%d\" stroke-linejoin=\"round\"", w);
      Out += " stroke=\"" + pen + "\"" + buffer;
    }
    Out += "/></svg>\n";
  }

  // A picture as its file, in a data: URI, scaled to its box and cut to its clip.
  void Image(const TImageOp& op) {
    // Nothing is drawn without an image or with an empty box or clip.
    if (op.Image == nullptr || op.Box.Width <= 0 || op.Box.Height <= 0 || op.Clip.Width <= 0 ||
        op.Clip.Height <= 0) {
      return;
    }
    Out += "<div class=\"p\" style=\"";
    AppendBox(Out, op.Clip.Left, op.Clip.Top, op.Clip.Width, op.Clip.Height);
    Out += "\"><img alt=\"\" style=\"";
    // The picture is placed relative to the clip's corner; the .p class hides what falls outside
    // the clip.
    AppendBox(Out, op.Box.Left - op.Clip.Left, op.Box.Top - op.Clip.Top, op.Box.Width,
              op.Box.Height);
    // Any format other than PNG is labelled JPEG.
    Out += op.Image->Format == TImageFormat::Png ? "\" src=\"data:image/png;base64,"
                                                 : "\" src=\"data:image/jpeg;base64,";
    AppendBase64(Out, op.Image->Bytes);
    Out += "\"></div>\n";
  }

  void Rect(const TRectOp& op) {
    // The rectangle becomes a shape, with the fields not set here left at the shape's defaults.
    TShapeOp box;
    box.Box = op.Box;
    box.Fill = op.Fill;
    box.Pen = op.Pen;
    box.Weight = op.Weight;
    Shape(box);
  }

  // A shape as a box whose border and corners CSS draws: a rectangle, rounded corners, or an
  // ellipse (corners rounded by half the box each way).
  void Shape(const TShapeOp& op) {
    std::string fill, pen;
    const bool filled = AppendColor(fill, op.Fill);
    const bool framed = AppendColor(pen, op.Pen);
    if (!filled && !framed) return;
    // A negative pen weight counts as 0, and an unframed shape has no pen.
    const TMicrons w = framed ? std::max<TMicrons>(op.Weight, 0) : 0;
    Out += "<div style=\"";
    // The box grows by w/2 on each side, so the border-box border is centred on the outline.
    // Example: w 200 moves left and top back by 100 and adds 200 to width and height.
    AppendBox(Out, op.Box.Left - w / 2, op.Box.Top - w / 2, op.Box.Width + w, op.Box.Height + w);
    if (filled) Out += ";background:" + fill;
    if (framed) {
      static constexpr const char* kBorder[] = {" solid ", " dashed ", " dotted ", " dashed "};
      Out += ";border:";
      AppendPen(Out, w);
      // op.Style picks the CSS border style from kBorder by its numeric value.
      Out += kBorder[static_cast<int>(op.Style)] + pen;
    }
    if (op.Kind == TShapeKind::Ellipse) {
      Out += ";border-radius:50%";
    } else if (op.Kind == TShapeKind::RoundRect && op.Radius > 0) {
      Out += ";border-radius:";
      AppendMm(Out, op.Radius);
    }
    Out += "\"></div>\n";
  }
};

THtmlWriter::THtmlWriter(std::string path, const std::string& title)
    : impl_(std::make_unique<TImpl>(std::move(path))) {
  // The head is written at once, so the file holds the document's start before any page is added.
  std::string head = kHead;
  AppendEscaped(head, title);
  head += kStyle;
  impl_->File.Write(head.data(), head.size());
}

THtmlWriter::~THtmlWriter() = default;

void THtmlWriter::AddPage(const TPage& page) {
  TImpl& d = *impl_;
  // Once finished or failed, the writer refuses more pages rather than add to a file that is
  // closed or removed.
  if (d.Done || d.Failed) {
    throw EInvalidOperation(Format(N_("The HTML document \"%s\" is %s: no page can be added"),
                                   detail::PathForMessage(d.File.Path()).c_str(),
                                   d.Done ? "finished" : "abandoned after an error"));
  }
  CheckPageSize(page);
  try {
    std::string styles;
    d.Out.clear();
    // Each page gets the id "page-<PageNo>", so it can be linked to.
    d.Out += "<div class=\"page\" id=\"page-" + std::to_string(page.PageNo) + "\" style=\"width:";
    AppendMm(d.Out, page.Width);
    d.Out += ";height:";
    AppendMm(d.Out, page.Height);
    d.Out += "\">\n";
    // Ops are emitted in order, so later ones cover earlier ones. An op of a kind with no branch
    // here is skipped.
    for (const TDrawOp& op : page.Ops) {
      if (const auto* text = std::get_if<TTextOp>(&op)) {
        d.Text(*text, styles);
      } else if (const auto* line = std::get_if<TLineOp>(&op)) {
        d.Line(*line);
      } else if (const auto* rect = std::get_if<TRectOp>(&op)) {
        d.Rect(*rect);
      } else if (const auto* image = std::get_if<TImageOp>(&op)) {
        d.Image(*image);
      } else if (const auto* path = std::get_if<TPathOp>(&op)) {
        d.Path(*path);
      } else if (const auto* shape = std::get_if<TShapeOp>(&op)) {
        d.Shape(*shape);
      }
    }
    d.Out += "</div>\n";
    // A page's new font classes go just before it, so each is defined before its first use.
    if (!styles.empty()) {
      styles = "<style>\n" + styles + "</style>\n";
      d.File.Write(styles.data(), styles.size());
    }
    d.File.Write(d.Out.data(), d.Out.size());
  } catch (...) {
    d.Failed = true;
    d.File.Abandon();
    throw;
  }
  // Only a page written in full is counted.
  ++d.Pages;
}

void THtmlWriter::Finish() {
  TImpl& d = *impl_;
  // A second Finish after success does nothing.
  if (d.Done) return;
  if (d.Failed) {
    throw EInvalidOperation(Format(N_("The HTML document \"%s\" was abandoned after an error"),
                                   detail::PathForMessage(d.File.Path()).c_str()));
  }
  // If writing the tail or committing throws, Failed stays set, and the file's own error path has
  // already removed the temporary file.
  d.Failed = true;  // until it is done
  // A document with no pages is refused: FailWith removes the temporary file and throws, so no
  // empty file replaces path.
  if (d.Pages == 0) d.File.FailWith(N_("The document has no pages"));
  static constexpr std::string_view kTail = "</body>\n</html>\n";
  d.File.Write(kTail.data(), kTail.size());
  // Commit flushes, syncs and closes the file, then renames it over path.
  d.File.Commit();
  d.Failed = false;
  d.Done = true;
}

// The number of pages written in full; a page whose write failed is not counted.
int THtmlWriter::PageCount() const { return impl_->Pages; }

}  // namespace zorv::render
