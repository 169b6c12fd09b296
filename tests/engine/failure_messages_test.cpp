// SPDX-License-Identifier: Apache-2.0
// What a print that cannot go on says, in one line: what happened, where, and what to do. A
// barcode's long data quoted in part, a damaged picture called damaged (not "out of memory"), a
// title a page cannot hold refused before its text is measured, a workbook past a worksheet's
// rows naming the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/capture_device.h"
#include "engine/engine_test_support.h"
#include "render/pdf_writer.h"
#include "report/bar_code.h"
#include "report/devices/xlsx_device.h"
#include "report/engine/report_printer.h"
#include "report/image.h"
#include "report/memo.h"
#include "support/export_readers.h"
#include "support/picture_support.h"

namespace zorv {
namespace {

using namespace zorv::testing;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

class FailureMessagesTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);
  TppTitleBand* title_ = nullptr;

  void SetUp() override {
    report_->SetName("rptMessages");
    report_->SetUnits(TppUnitType::utMillimeters);
    title_ = new TppTitleBand(report_);
    title_->SetReport(report_);
    title_->SetHeight(40);
  }

  template <class T>
  T& Place(const char* name, float top, float width, float height) {
    auto* c = new T(report_);
    c->SetName(name);
    c->SetBand(title_);
    c->SetTop(top);
    c->SetWidth(width);
    c->SetHeight(height);
    return *c;
  }

  // The pages laid out and written to a PDF; the message of what stopped them.
  std::string Failure() {
    try {
      TCaptureDevice device;
      device.SetPublisher(&report_->Publisher());
      PrintToDevices(*report_);
      render::TPdfWriter writer(dir_ / "out.pdf");
      for (const render::TPage& page : device.Pages) writer.AddPage(page);
      writer.Finish();
    } catch (const Exception& e) {
      return GbkToUtf8(e.Message());
    }
    ADD_FAILURE() << "printed";
    return {};
  }
};

// 200 KB a barcode cannot encode: the message quotes its first characters and its length, not
// all of it (it is shown in a message box and again on the command line).
TEST_F(FailureMessagesTest, ABarCodesLongDataIsQuotedInPart) {
  std::string data;
  for (int i = 0; i < 20000; ++i) data += "lower~case";
  auto& code = Place<TppBarCode>("barLong", 0, 60, 20);
  code.SetBarCodeType(TppBarCodeType::bcCode39);
  code.SetData(data);
  const std::string message = Failure();
  EXPECT_LT(message.size(), 300u) << message.substr(0, 400);
  EXPECT_THAT(message, HasSubstr("Barcode barLong (bcCode39) cannot encode "
                                 "'lower~caselower~caselower~caselower~case...' (200000 bytes)"));
  EXPECT_THAT(message, EndsWith("; give it data its type takes, or another type"));
}

// A PNG whose image data is damaged (its header whole): cairo's reader answers "out of memory",
// which would send the user looking for memory.
TEST_F(FailureMessagesTest, APictureWithDamagedDataIsCalledDamaged) {
  std::string png = MakePng(dir_, 120, 60, clRed);
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (size_t i = idat + 8; i < idat + 40 && i < png.size(); ++i)
    png[i] = static_cast<char>(~png[i]);
  Place<TppImage>("imgDamaged", 0, 40, 20).Picture().SetData(png);
  const std::string message = Failure();
  EXPECT_THAT(message, HasSubstr("The PNG picture of 120 x 60 pixels cannot be decoded: its image "
                                 "data is damaged; save the picture again"));
  EXPECT_THAT(message, Not(HasSubstr("memory")));
}

// A title prints on the first page and does not go on: 100,000 lines of a stretching memo are
// refused from their line count, before the text is measured (which takes long), saying where
// the memo can go.
TEST_F(FailureMessagesTest, ATitleNoPageCanHoldIsRefusedBeforeItsTextIsMeasured) {
  auto& memo = Place<TppMemo>("mmoLong", 10, 100, 5);
  memo.SetStretch(true);
  memo.SetWordWrap(true);
  for (int i = 0; i < 100000; ++i) memo.Lines().Add(Format("line %d", i));
  const std::string message = Failure();
  EXPECT_THAT(message, HasSubstr("Report rptMessages: the title band needs "));
  EXPECT_THAT(message, HasSubstr(" mm for the 100000 lines of mmoLong, more than a page holds ("));
  EXPECT_THAT(message, EndsWith("move mmoLong into the summary or a detail band, or shorten it"));
}

// A worksheet holds 1,048,576 rows. The row past them stops the export at once, naming the file
// and what to do instead; the earlier file stays.
TEST(XlsxRowLimitTest, TheRowPastAWorksheetsRowsStopsTheExportNamingTheFile) {
  TTempDir dir;
  const std::string file = dir / "长 long.xlsx";
  std::ofstream(file) << "earlier";
  TppXlsxDevice device(nullptr);
  device.SetFileName(Utf8ToGbk(file));
  device.StartJob();
  TppPrintedBand band;
  band.Cells.resize(1);
  band.Cells[0].Kind = TppCellKind::ckNumber;
  band.Cells[0].Field = "n";
  std::string message;
  try {
    for (long long n = 0; n <= 1048576; ++n) {
      band.Cells[0].Number = static_cast<double>(n);
      device.ReceiveBand(band);
    }
  } catch (const Exception& e) {
    message = GbkToUtf8(e.Message());
  }
  device.CancelJob();
  EXPECT_EQ(message, "Cannot write file \"" + file +
                         "\". The report has more rows than a worksheet holds (1,048,576); "
                         "narrow its rows, or write it as CSV");
  EXPECT_EQ(FileBytes(file), "earlier");
}

}  // namespace
}  // namespace zorv
