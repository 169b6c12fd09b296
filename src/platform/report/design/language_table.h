// The texts of the designer's and the explorer's windows (captions, menu items, messages) in
// the report's languages: lgEnglish, and lgCustom, which in this system is Simplified Chinese.
// All texts are platform text (GBK); the Chinese ones are converted once, on first use.
// A "%s" in a message marks where LanguageMessage puts its value.
#pragma once

#include <string>
#include <string_view>

#include "report/report_types.h"

namespace zorv {

enum class TppLanguageText {
  ltDesignerCaption,   // the designer window
  ltDataTab,           // the data workspace
  ltCalcTab,           // the report-language code workspace
  ltDesignTab,         // the layout workspace
  ltPreviewTab,        // the preview inside the designer
  ltCodeDialog,        // the code workspace offered as a dialog
  ltExplorerCaption,   // the explorer window
  ltNewFolder,         // default name of a new folder
  ltNewReport,         // default name of a new report
  ltFolderNameEmpty,   // message: a folder needs a name
  ltReportNameEmpty,   // message: a report needs a name
  ltFolderExists,      // message, %s: the folder name taken in that parent
  ltReportExists,      // message, %s: the report name taken in that folder
  ltFolderNotFound,    // message, %s: no folder of that key
  ltReportNotFound,    // message, %s: no report of that key
  ltFolderIntoItself,  // message, %s: a folder moved under itself or its own sub-folder
  ltCount
};

// The text of id in language; EConvertError for an id out of range.
const std::string& LanguageText(TppLanguage language, TppLanguageText id);
// The text of id with its "%s" replaced by value (taken as it is, never as a format).
std::string LanguageMessage(TppLanguage language, TppLanguageText id, std::string_view value);

}  // namespace zorv
