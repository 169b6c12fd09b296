// SPDX-License-Identifier: Apache-2.0

#include "report/design/language_table.h"

#include <array>

#include "core/exception.h"
#include "core/gbk.h"

namespace zorv {

namespace {

constexpr int kTextCount = static_cast<int>(TppLanguageText::ltCount);

// One row per text: English, then Simplified Chinese in UTF-8 (converted once).
struct TRow {
  const char* English;
  const char* Chinese;
};

constexpr std::array<TRow, kTextCount> kRows{{
    {"Report Designer", "报表设计器"},
    {"Data", "资料"},
    {"Calc", "计算"},
    {"Design", "设计"},
    {"Preview", "预览"},
    {"Code", "代码"},
    {"Report Explorer", "报表浏览器"},
    {"New Folder", "新建文件夹"},
    {"New Report", "新建报表"},
    {"A folder needs a name", "文件夹必须有名称"},
    {"A report needs a name", "报表必须有名称"},
    {"A folder named '%s' already exists here", "此处已有名为“%s”的文件夹"},
    {"A report named '%s' already exists in this folder", "此文件夹中已有名为“%s”的报表"},
    {"There is no folder with the key %s", "没有键值为 %s 的文件夹"},
    {"There is no report with the key %s", "没有键值为 %s 的报表"},
    {"The folder '%s' cannot be moved into itself", "文件夹“%s”不能移入其自身"},
    {"All Folders", "所有文件夹"},
    {"&File", "文件(&F)"},
    {"&Report", "报表(&R)"},
    {"Rename", "重命名"},
    {"Delete", "删除"},
    {"Design", "设计"},
    {"Preview", "预览"},
    {"Print", "打印"},
    {"Close", "关闭"},
    {"Name", "名称"},
    {"Size", "大小"},
    {"Modified", "修改时间"},
    {"Delete the folder '%s' and everything in it?", "删除文件夹“%s”及其中的全部内容吗？"},
    {"Delete the report '%s'?", "删除报表“%s”吗？"},
    {"First page", "首页"},
    {"Previous page", "上一页"},
    {"Next page", "下一页"},
    {"Last page", "末页"},
    {"of %s", "共 %s 页"},
    {"Whole page", "整页"},
    {"Page width", "页宽"},
    {"Save as", "另存为"},
    {"Cancel", "取消"},
    {"OK", "确定"},
    {"Printer", "打印机"},
    {"Copies", "份数"},
    {"All pages", "全部页"},
    {"Pages", "页码范围"},
    {"Collate", "逐份打印"},
    {"Refresh", "刷新"},
    {"Saved", "已保存"},
    {"This report was saved by another user at %s, after you opened it. Overwrite their "
     "changes, save yours as a new report, or cancel?",
     "此报表在您打开后已于 %s 被其他用户保存。要覆盖其更改、将您的更改另存为新报表，还是取消？"},
    {"Overwrite", "覆盖"},
    {"Save as new...", "另存为新报表..."},
    {"Name of the new report:", "新报表名称："},
}};

struct TTables {
  std::array<std::string, kTextCount> English;
  std::array<std::string, kTextCount> Chinese;
};

const TTables& Tables() {
  static const TTables tables = [] {
    TTables t;
    for (int i = 0; i < kTextCount; ++i) {
      t.English[static_cast<size_t>(i)] = kRows[static_cast<size_t>(i)].English;
      t.Chinese[static_cast<size_t>(i)] = Utf8ToGbk(kRows[static_cast<size_t>(i)].Chinese);
    }
    return t;
  }();
  return tables;
}

}  // namespace

const std::string& LanguageText(TppLanguage language, TppLanguageText id) {
  int i = static_cast<int>(id);
  if (i < 0 || i >= kTextCount) throw EConvertError(Format("%d is not a language text", i));
  const TTables& t = Tables();
  return language == TppLanguage::lgCustom ? t.Chinese[static_cast<size_t>(i)]
                                           : t.English[static_cast<size_t>(i)];
}

std::string LanguageMessage(TppLanguage language, TppLanguageText id, std::string_view value) {
  std::string text = LanguageText(language, id);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace zorv
