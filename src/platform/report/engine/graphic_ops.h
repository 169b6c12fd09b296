// SPDX-License-Identifier: Apache-2.0
// The components the page engine draws rather than writes: shapes, pictures (TppImage,
// TppDBImage) and barcodes (TppBarCode, TppDBBarCode), each as draw operations in its box.
#pragma once

#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv {

class TppComponent;
class TppDataPipeline;
enum class TPenStyle;
enum class TAlignment;

// Whether the component is one of these kinds.
ZORV_API bool IsGraphicComponent(const TppComponent& component);

// The pen style as pages draw it (psClear is drawn by no pen at all: callers skip it).
ZORV_API render::TLineStyle LineStyleOf(TPenStyle style);
// A text component's alignment as pages draw it.
ZORV_API render::THAlign AlignOf(TAlignment alignment);

// Prepares a component once per print, then appends its operations for each placement.
// A data-bound kind reads the current record of its own pipeline, else of the band's; it
// draws nothing when there is no record or the field is null. Not copyable; one per component.
class ZORV_API TppGraphicOps {
 public:
  // band_pipeline may be null.
  TppGraphicOps(TppComponent& component, TppDataPipeline* band_pipeline);

  // The pipeline a data-bound picture or barcode reads (its own, else band_pipeline); null
  // for the other kinds.
  TppDataPipeline* Pipeline() const { return pipeline_; }
  // Whether the component grows with a stretching band when it reaches the band's bottom:
  // a shape framing the band does; a picture or a barcode keeps its size.
  bool GrowsWithBand() const;

  // box: the component's box on the page (micrometres). has_record: whether the pipeline's
  // current record is one to show. Raises EInvalidOperation naming the component and the
  // value when a field holds no picture or a barcode cannot encode its data.
  void Append(const render::TBox& box, bool has_record, std::vector<render::TDrawOp>& ops) const;

 private:
  TppComponent& component_;
  TppDataPipeline* pipeline_ = nullptr;
};

}  // namespace zorv
