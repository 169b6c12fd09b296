// SPDX-License-Identifier: Apache-2.0
#include <string>
#include <variant>

#include "report/dataview/data_pipeline.h"
#include "report/db_memo.h"
#include "report/db_text.h"
#include "report/display_format.h"
#include "report/engine/band_texts_p.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv::engine {

void ComputeTexts(TSection& s, TBandPlan& plan, int what, const TTextContext& context) {
  if (!context.Emit && !plan.HasStretch) return;  // counting pages: only heights matter
  for (TItem& item : plan.Items) {
    switch (item.Kind) {
      case TKind::DBText:
      case TKind::DBMemo: {
        // Only the kinds set in what are refilled; items of other kinds keep their previous text.
        if ((what & kDataTexts) == 0) break;
        // Past the end of the report's own data (the summary band), a text shows the last
        // record, as a total printed under the rows expects.
        const bool past_end = item.Pipeline != nullptr && item.Pipeline->Eof() &&
                              !(item.Pipeline == s.Pipeline && s.Records > 0);
        const std::string& field = item.Kind == TKind::DBText
                                       ? static_cast<TppDBText*>(item.Component)->DataField()
                                       : static_cast<TppDBMemo*>(item.Component)->DataField();
        // With no pipeline, past the end of another pipeline (or of the section's own when it had
        // no records), or with no field name, the text prints empty as plain text.
        if (item.Pipeline == nullptr || past_end || field.empty()) {
          item.Text.clear();
          item.CellKind = TppCellKind::ckText;
          break;
        }
        // Only a DBText has a display format; a DBMemo is formatted with none.
        const std::string& format = item.Kind == TKind::DBText
                                        ? static_cast<TppDBText*>(item.Component)->DisplayFormat()
                                        : std::string();
        const TppFieldValue value = item.Pipeline->FieldValue(field);
        const auto* text = std::get_if<std::string>(&value.Value);
        // A string in a character-typed field is used unformatted; any other value, including a
        // string of another type, goes through FormatFieldValue.
        if (text != nullptr && IsCharacterType(value.DataType)) {
          ToUtf8(*text, item.Text);  // text prints as it is, whatever the format
        } else {
          ToUtf8(FormatFieldValue(value, format), item.Text);
        }
        // Only DBText values are noted for devices that gather bands; memo values are not.
        if (context.GatherBands && item.Kind == TKind::DBText) NoteFieldValue(value, item);
        break;
      }
      case TKind::Variable:
        if ((what & kVariableTexts) != 0) {
          const auto& variable = *static_cast<TppVariable*>(item.Component);
          ToUtf8(VariableText(variable), item.Text);
          if (context.GatherBands) NoteVariableValue(variable, item);
        }
        break;
      case TKind::SystemVariable:
        if ((what & kPageTexts) != 0) {
          // System variables take the page number, the known page count and the print time from
          // the context, not from the record.
          ToUtf8(static_cast<TppSystemVariable*>(item.Component)
                     ->Text(context.ShownPageNo, context.PageCountKnown, context.PrintTime),
                 item.Text);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace zorv::engine
