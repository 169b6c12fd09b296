// SPDX-License-Identifier: Apache-2.0
// The sample invoice's logo: drawn with the page model and written as a PNG by the renderer,
// so the demo needs no picture file of its own.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "demo_store.h"
#include "render/png_writer.h"

namespace zorv::cli::demo {

namespace {
constexpr TColor kLogoBlue = 0x8A4A1F;  // 0x00BBGGRR
constexpr TColor kLogoGold = 0x2AB8F2;
}  // namespace

std::string DemoLogoPng() {
  // 40 x 16 mm at 300 dpi: a blue rounded badge, a gold disc and the name.
  render::TPage page;
  page.Width = 40000;
  page.Height = 16000;
  render::TShapeOp badge;
  badge.Kind = render::TShapeKind::RoundRect;
  badge.Box = {0, 0, 40000, 16000};
  badge.Fill = kLogoBlue;
  badge.Pen = clNone;
  badge.Radius = 4000;
  page.Ops.emplace_back(badge);
  render::TShapeOp disc;
  disc.Kind = render::TShapeKind::Ellipse;
  disc.Box = {2500, 2500, 11000, 11000};
  disc.Fill = kLogoGold;
  disc.Pen = clWhite;
  disc.Weight = 600;
  page.Ops.emplace_back(disc);
  render::TTextOp name;
  name.Box = {15000, 3500, 24000, 10000};
  name.Text = "ZORV";
  name.Font.Name = "Arial";
  name.Font.Size = 20;
  name.Font.Style = {TFontStyle::fsBold};
  name.Font.Color = clWhite;
  page.Ops.emplace_back(name);

  std::string folder = (std::filesystem::temp_directory_path() / "zorv-logo-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    throw EInvalidOperation(
        Format(N_("Cannot make a folder for the demo logo in %s"), folder.c_str()));
  }
  const std::string path = folder + "/logo.png";
  std::string bytes;
  try {
    render::WritePagePng(page, path, 300);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
  } catch (...) {
    std::filesystem::remove_all(folder);
    throw;
  }
  std::filesystem::remove_all(folder);
  return bytes;
}

}  // namespace zorv::cli::demo
