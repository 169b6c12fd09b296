// SPDX-License-Identifier: Apache-2.0

#include "report/engine/graphic_ops.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "render/image_data.h"
#include "report/bar_code.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_bar_code.h"
#include "report/db_image.h"
#include "report/display_format.h"
#include "report/engine/bar_code_ops.h"
#include "report/image.h"
#include "report/report_types.h"
#include "report/shape.h"
#include "report/units.h"

namespace zorv {

namespace {

using render::TBox;
using render::TMicrons;

void AppendShape(const TppShape& shape, TBox box, std::vector<render::TDrawOp>& ops) {
  render::TShapeOp op;
  const TShapeType type = shape.Shape();
  // Square, rounded square and circle use a centred square of the box's smaller side: a box with
  // Left 0, Width 4000 and Height 2000 becomes Left 1000, Width 2000 and Height 2000.
  if (type == TShapeType::stSquare || type == TShapeType::stRoundSquare ||
      type == TShapeType::stCircle) {
    const TMicrons side = std::min(box.Width, box.Height);
    box = {box.Left + (box.Width - side) / 2, box.Top + (box.Height - side) / 2, side, side};
  }
  op.Box = box;
  switch (type) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare:
      op.Kind = render::TShapeKind::Rectangle;
      break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare:
      op.Kind = render::TShapeKind::RoundRect;
      // The corner radius is a quarter of the smaller side of the (possibly squared) box, e.g. 500
      // for a 2000 by 3000 box.
      op.Radius = std::min(box.Width, box.Height) / 4;
      break;
    case TShapeType::stEllipse:
    case TShapeType::stCircle:
      op.Kind = render::TShapeKind::Ellipse;
      break;
  }
  // A clear brush gives no fill and a clear pen no outline, both as clNone; the pen style is still
  // mapped, with clear becoming solid.
  op.Fill = shape.Brush().Style() == TBrushStyle::bsClear ? clNone : shape.Brush().Color();
  const TPen& pen = shape.Pen();
  op.Pen = pen.Style() == TPenStyle::psClear ? clNone : pen.Color();
  op.Style = LineStyleOf(pen.Style());
  // The pen width counts screen pixels and is converted to micrometres through kMicronsPerInch /
  // kScreenPixelsPerInch, then rounded.
  op.Weight = static_cast<TMicrons>(
      std::lround(static_cast<double>(pen.Width()) * kMicronsPerInch / kScreenPixelsPerInch));
  ops.emplace_back(op);
}

void AppendImage(const TppCustomImage& image, const std::shared_ptr<const render::TImageData>& data,
                 const TBox& box, std::vector<render::TDrawOp>& ops) {
  // With no image data, nothing is drawn.
  if (data == nullptr) return;
  // The component computes the picture box and the clip box from box and the image data; the op
  // shares the data.
  ops.emplace_back(render::TImageOp{image.PictureBox(box, *data), image.ClipBox(box, *data), data});
}

// The field's value, or null when there is none to show.
const TppFieldValue* FieldOf(TppDataPipeline* pipeline, const std::string& field, bool has_record,
                             TppFieldValue& value) {
  // No value is read without a pipeline, a current record or a field name; a null value also gives
  // nullptr, so callers draw nothing.
  if (pipeline == nullptr || !has_record || field.empty()) return nullptr;
  value = pipeline->FieldValue(field);
  return value.IsNull() ? nullptr : &value;
}

}  // namespace

bool IsGraphicComponent(const TppComponent& component) {
  // Shapes, images and barcodes are the graphic components, including kinds derived from them such
  // as the data-bound image and barcode.
  return dynamic_cast<const TppShape*>(&component) != nullptr ||
         dynamic_cast<const TppCustomImage*>(&component) != nullptr ||
         dynamic_cast<const TppCustomBarCode*>(&component) != nullptr;
}

render::THAlign AlignOf(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify:
      return render::THAlign::Right;
    case TAlignment::taCenter:
      return render::THAlign::Center;
    case TAlignment::taLeftJustify:
      break;
  }
  return render::THAlign::Left;
}

render::TLineStyle LineStyleOf(TPenStyle style) {
  // Solid and clear both map to a solid line; callers handle a clear pen themselves.
  switch (style) {
    case TPenStyle::psDash:
      return render::TLineStyle::Dash;
    case TPenStyle::psDot:
      return render::TLineStyle::Dot;
    case TPenStyle::psDashDot:
      return render::TLineStyle::DashDot;
    case TPenStyle::psSolid:
    case TPenStyle::psClear:
      break;
  }
  return render::TLineStyle::Solid;
}

TppGraphicOps::TppGraphicOps(TppComponent& component, TppDataPipeline* band_pipeline)
    : component_(component) {
  // Only data-bound images and barcodes read a pipeline: their own if set, else the band's.
  if (const auto* db = dynamic_cast<const TppDBImage*>(&component)) {
    pipeline_ = db->DataPipeline() != nullptr ? db->DataPipeline() : band_pipeline;
  } else if (const auto* db_code = dynamic_cast<const TppDBBarCode*>(&component)) {
    pipeline_ = db_code->DataPipeline() != nullptr ? db_code->DataPipeline() : band_pipeline;
  }
}

bool TppGraphicOps::GrowsWithBand() const {
  // Only shapes grow with a growing band; images and barcodes never report growth.
  return dynamic_cast<const TppShape*>(&component_) != nullptr;
}

void TppGraphicOps::Append(const TBox& box, bool has_record,
                           std::vector<render::TDrawOp>& ops) const {
  if (const auto* shape = dynamic_cast<const TppShape*>(&component_)) {
    AppendShape(*shape, box, ops);
  } else if (const auto* image = dynamic_cast<const TppImage*>(&component_)) {
    AppendImage(*image, image->Picture().Image(), box, ops);
  } else if (const auto* db_image = dynamic_cast<const TppDBImage*>(&component_)) {
    TppFieldValue value;
    const TppFieldValue* field = FieldOf(pipeline_, db_image->DataField(), has_record, value);
    const auto* bytes = field != nullptr ? std::get_if<std::string>(&field->Value) : nullptr;
    // A field that is null, empty or holds no string draws nothing.
    if (bytes == nullptr || bytes->empty()) return;
    std::shared_ptr<const render::TImageData> data;
    try {
      data = render::ReadImageData(*bytes);
    } catch (const Exception& e) {
      // A picture that cannot be decoded raises an error naming the component and the field,
      // rather than printing a blank.
      throw EInvalidOperation(Format(N_("Image %s: field %s holds no picture it can show: %s"),
                                     component_.Name().c_str(), db_image->DataField().c_str(),
                                     e.Message().c_str()));
    }
    AppendImage(*db_image, data, box, ops);
  } else if (const auto* bar_code = dynamic_cast<const TppBarCode*>(&component_)) {
    // A static barcode encodes its Data as it stands.
    AppendBarCodeOps(*bar_code, bar_code->Data(), box, ops);
  } else if (const auto* db_code = dynamic_cast<const TppDBBarCode*>(&component_)) {
    TppFieldValue value;
    const TppFieldValue* field = FieldOf(pipeline_, db_code->DataField(), has_record, value);
    if (field == nullptr) return;
    // A data-bound barcode encodes the field's value as its display format renders it.
    AppendBarCodeOps(*db_code, FormatFieldValue(*field, db_code->DisplayFormat()), box, ops);
  }
}

}  // namespace zorv
