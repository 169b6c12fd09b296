// SPDX-License-Identifier: Apache-2.0

#include "render/page_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <variant>

#include "render/image_data.h"
#include "render/page_codec.h"
#include "render_test_support.h"
#include "support/picture_support.h"

namespace zorv::render {
namespace {

using namespace zorv::render::testing;

// Field by field, so that a field the codec drops shows.
void ExpectSame(const TBox& a, const TBox& b) {
  EXPECT_EQ(a.Left, b.Left);
  EXPECT_EQ(a.Top, b.Top);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
}
void ExpectSame(const TTextOp& a, const TTextOp& b) {
  ExpectSame(a.Box, b.Box);
  EXPECT_EQ(a.Text, b.Text);
  EXPECT_EQ(a.Font, b.Font);
  EXPECT_EQ(a.Align, b.Align);
  EXPECT_EQ(a.WordWrap, b.WordWrap);
  EXPECT_EQ(a.Background, b.Background);
  EXPECT_EQ(a.Rotation, b.Rotation);
}
void ExpectSame(const TLineOp& a, const TLineOp& b) {
  EXPECT_EQ(a.X1, b.X1);
  EXPECT_EQ(a.Y1, b.Y1);
  EXPECT_EQ(a.X2, b.X2);
  EXPECT_EQ(a.Y2, b.Y2);
  EXPECT_EQ(a.Weight, b.Weight);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Style, b.Style);
}
void ExpectSame(const TRectOp& a, const TRectOp& b) {
  ExpectSame(a.Box, b.Box);
  EXPECT_EQ(a.Fill, b.Fill);
  EXPECT_EQ(a.Pen, b.Pen);
  EXPECT_EQ(a.Weight, b.Weight);
}
void ExpectSame(const TShapeOp& a, const TShapeOp& b) {
  EXPECT_EQ(a.Kind, b.Kind);
  ExpectSame(a.Box, b.Box);
  EXPECT_EQ(a.Fill, b.Fill);
  EXPECT_EQ(a.Pen, b.Pen);
  EXPECT_EQ(a.Weight, b.Weight);
  EXPECT_EQ(a.Style, b.Style);
  EXPECT_EQ(a.Radius, b.Radius);
}
void ExpectSame(const TImageOp& a, const TImageOp& b) {
  ExpectSame(a.Box, b.Box);
  ExpectSame(a.Clip, b.Clip);
  // Both images must be null or both set. On a mismatch, ASSERT returns from this helper, so the
  // dereferences below never run on a null pointer.
  ASSERT_EQ(a.Image == nullptr, b.Image == nullptr);
  if (a.Image == nullptr) return;
  EXPECT_EQ(a.Image->Bytes, b.Image->Bytes);
  EXPECT_EQ(a.Image->Format, b.Image->Format);
  EXPECT_EQ(a.Image->PixelWidth, b.Image->PixelWidth);
  EXPECT_EQ(a.Image->PixelHeight, b.Image->PixelHeight);
}
void ExpectSame(const TPathOp& a, const TPathOp& b) {
  EXPECT_EQ(a.Steps, b.Steps);
  EXPECT_EQ(a.Fill, b.Fill);
  EXPECT_EQ(a.Pen, b.Pen);
  EXPECT_EQ(a.Weight, b.Weight);
  EXPECT_EQ(a.Style, b.Style);
}

void ExpectSame(const TPage& a, const TPage& b) {
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.PageNo, b.PageNo);
  // A size mismatch ends the comparison before b.Ops is indexed past its end.
  ASSERT_EQ(a.Ops.size(), b.Ops.size());
  for (std::size_t i = 0; i < a.Ops.size(); ++i) {
    SCOPED_TRACE(i);
    // The alternatives must match first, otherwise std::get below would throw bad_variant_access.
    ASSERT_EQ(a.Ops[i].index(), b.Ops[i].index());
    std::visit(
        [&](const auto& op) {
          // decltype(op) is a const reference; remove_cvref_t strips it to the plain op type,
          // which selects the same alternative in b.
          ExpectSame(op, std::get<std::remove_cvref_t<decltype(op)>>(b.Ops[i]));
        },
        a.Ops[i]);
  }
}

// Every kind of operation with values off the defaults, the page number making each distinct.
TPage SamplePage(int page_no) {
  TPage page = A4(page_no);
  // Width grows by page_no, so each sample page also differs in size; for example, page 3 is 297 *
  // kMm + 3 wide.
  page.Width = 297 * kMm + page_no;
  // A negative left edge, right alignment, word wrap, a 270 degree turn, and bold with strike-out
  // all differ from the defaults, so a field the codec drops fails a check.
  TTextOp text = Text({-5, 10 * kMm, 60 * kMm, 6 * kMm}, "客户 " + std::to_string(page_no),
                      Font("宋体", 12, {TFontStyle::fsBold, TFontStyle::fsStrikeOut}, clRed),
                      THAlign::Right, true);
  text.Background = clSilver;
  text.Rotation = TRotation::Deg270;
  TLineOp line;
  line.X1 = 1;
  line.Y1 = 2;
  line.X2 = 3;
  line.Y2 = -4;
  line.Weight = 0;
  line.Color = clBlue;
  line.Style = TLineStyle::DashDot;
  TRectOp rect;
  rect.Box = {7, 8, 9, 10};
  rect.Fill = clLime;
  rect.Pen = clNone;
  rect.Weight = 500;
  TShapeOp shape;
  shape.Kind = TShapeKind::RoundRect;
  shape.Box = {11, 12, 13, 14};
  shape.Fill = clRed;
  shape.Pen = clGreen;
  shape.Weight = 0;
  shape.Style = TLineStyle::Dot;
  shape.Radius = 3;
  // The picture is built on the first call and shared by every later call, so two calls with the
  // same page_no compare equal byte for byte.
  static const std::string png = [] {
    TTempDir dir;
    return zorv::testing::MakePng(dir, 12, 8, clBlue);
  }();
  page.Ops.reserve(7);
  page.Ops.emplace_back(std::in_place_type<TTextOp>, std::move(text));
  // An empty text with a zero box and an empty font name, and below a default image op with a null
  // image, check that empty values survive the round trip.
  page.Ops.emplace_back(std::in_place_type<TTextOp>, Text({0, 0, 0, 0}, "", Font("")));
  page.Ops.emplace_back(std::in_place_type<TLineOp>, line);
  page.Ops.emplace_back(std::in_place_type<TRectOp>, rect);
  page.Ops.emplace_back(std::in_place_type<TShapeOp>, shape);
  page.Ops.emplace_back(std::in_place_type<TImageOp>, TBox{1, 2, 3, 4}, TBox{5, 6, 7, 8},
                        ReadImageData(png));
  page.Ops.emplace_back(std::in_place_type<TImageOp>);
  return page;
}

TEST(PageCodecTest, EveryPrefixOfAPageIsRefusedAsDamaged) {
  std::string bytes;
  // Encoding and then decoding gives back an equal page before any damaged input is tried.
  EncodePage(SamplePage(3), bytes);
  ExpectSame(DecodePage(bytes), SamplePage(3));
  // Every prefix, from empty up to one byte short, must throw, and so must one extra trailing
  // byte. The decoder therefore refuses both missing and leftover bytes.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(DecodePage(std::string_view(bytes).substr(0, size)), ERenderError) << size;
  }
  EXPECT_THROW(DecodePage(bytes + "x"), ERenderError);
}

class PageCacheTest : public ::testing::Test {
 protected:
  // The cache's file goes to a folder of the test's own, to see that it leaves nothing there.
  void SetUp() override {
    // getenv can return null, so had_tmpdir_ records whether TMPDIR existed. TearDown then
    // restores the old value or unsets the variable, and never leaves it set to an empty string.
    const char* old = getenv("TMPDIR");
    old_tmpdir_ = old != nullptr ? old : "";
    had_tmpdir_ = old != nullptr;
    // The third argument, 1, overwrites any value already set, so the cache's file goes to this
    // test's own folder.
    setenv("TMPDIR", dir_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (had_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  bool FolderEmpty() const { return std::filesystem::is_empty(dir_.Path()); }

  TTempDir dir_;
  std::string old_tmpdir_;
  bool had_tmpdir_ = false;
};

TEST_F(PageCacheTest, GivesBackEveryPageInAnyOrderAndLeavesNoFileBehind) {
  constexpr int kPages = 50;
  TPageCache cache(3);
  for (int n = 1; n <= kPages; ++n) cache.Add(SamplePage(n));
  ASSERT_EQ(cache.Count(), kPages);
  EXPECT_TRUE(FolderEmpty());  // the file has no name even while it is in use

  std::vector<int> order(kPages);
  for (int i = 0; i < kPages; ++i) order[static_cast<size_t>(i)] = i;
  // A fixed seed gives the same shuffled order on every run, so a failure can be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int index : order) {
    SCOPED_TRACE(index);
    // Pages were added from 1 upward, so index i holds SamplePage(i + 1).
    ExpectSame(cache.Page(index), SamplePage(index + 1));
  }
  // A page just read stays while fewer than the kept number of others are read.
  const TPage& kept = cache.Page(10);
  cache.Page(11);
  cache.Page(12);
  // Page(10) is the eleventh page added, SamplePage(11). The reference taken before reading pages
  // 11 and 12 still shows PageNo 11, because with 3 given to the constructor, two further reads
  // leave it in place.
  EXPECT_EQ(kept.PageNo, 11);

  // After Clear, the count is zero and indices start again at 0 for newly added pages.
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
  cache.Add(SamplePage(99));
  ExpectSame(cache.Page(0), SamplePage(99));
  EXPECT_TRUE(FolderEmpty());
}

TEST_F(PageCacheTest, APageThatCannotBeStoredIsRefusedAndTheCacheStaysAsItWas) {
  const TPage page = SamplePage(1);  // its picture is made while TMPDIR is still there
  // TMPDIR now names a folder that does not exist, and the cache is created after this. Storing
  // the page therefore fails: Add throws, and Count stays 0.
  setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
  TPageCache cache;
  EXPECT_THROW(cache.Add(page), Exception);
  EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
}  // namespace zorv::render
