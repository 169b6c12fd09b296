// SPDX-License-Identifier: Apache-2.0
// TdaSQL: a query's visual definition and the SQL text made from it. An owned component of
// its data view; it owns the parts of the definition.
//
// Text. Unless EditSQLAsText is set, the text is generated from the definition: each clause
// on a line of its own, its keyword in capitals followed by one blank ("SELECT ", "FROM ",
// "WHERE ", "GROUP BY ", "HAVING ", "ORDER BY "); what does not fit on the line, or a join or
// a further criterion, continues on lines that begin with blanks. While the Regenerate flag
// is set (the default) every read of SQLText builds the text anew, from an empty list, and
// fires AfterCreateSQL with it; with the flag cleared a read returns the last text. Values of
// criteria are bound parameters (Params), never part of the text. With EditSQLAsText the
// text is the hand-written EditedSQL, used as it is, and nothing fires.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/method.h"
#include "core/persistence.h"
#include "core/strings.h"
#include "report/dataview/sql_items.h"

namespace zorv {

// A parameter of the generated text: ":Name" in the text, Value bound by the data layer as
// DataType. Value is platform text as the definition holds it.
struct ZORV_API TdaParam {
  // Without the colon: the criterion's field name when it is a plain name, else "Param";
  // a name already used (in any case) takes a number from 2 on ("Name2", "Name3").
  std::string Name;
  // The criterion's DataType.
  TppDataType DataType = TppDataType::dtString;
  // One of the criterion's Values.
  std::string Value;
  // Member by member.
  friend bool operator==(const TdaParam&, const TdaParam&) = default;
};

class TdaSQL;
// AfterCreateSQL: void Handler(void* data, TdaSQL* daSQL, TStrings* aSQL). aSQL is the text
// just generated; the handler may change it in place.
using TdaAfterCreateSQLProc = void (*)(void* data, TdaSQL* daSQL, TStrings* aSQL);

// A query's visual definition and the SQL text made from it (see the outline above).
class ZORV_API TdaSQL : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // With an empty definition and no database; Regenerate set, EditSQLAsText off.
  explicit TdaSQL(TComponent* owner);

  // The database the query runs against.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string v) { database_name_ = std::move(v); }
  // SELECT DISTINCT: repeated rows are left out. Off by default.
  bool Distinct() const { return distinct_; }
  void SetDistinct(bool v) { distinct_ = v; }

  // The definition, in order. Add* append a part and return it; indexes raise EListError.
  int TableCount() const { return static_cast<int>(tables_.size()); }
  TdaSQLTable& Tables(int index) const;
  TdaSQLTable& AddTable(std::string table_name, std::string alias = {});
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TdaSQLField& Fields(int index) const;
  TdaSQLField& AddField(std::string table_alias, std::string field_name);
  int CriteriaCount() const { return static_cast<int>(criteria_.size()); }
  TdaSQLCriteria& Criteria(int index) const;
  TdaSQLCriteria& AddCriteria(std::string table_alias, std::string field_name,
                              TdaCriteriaOperator op, std::vector<std::string> values = {});
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  TdaSQLGroup& Groups(int index) const;
  TdaSQLGroup& AddGroup(std::string table_alias, std::string field_name);
  int OrderCount() const { return static_cast<int>(orders_.size()); }
  TdaSQLOrder& Orders(int index) const;
  TdaSQLOrder& AddOrder(std::string table_alias, std::string field_name, bool descending = false);
  // Frees every part of the definition. The text last generated stays until SQLText makes it
  // anew (which then raises: no table).
  void ClearDefinition();

  // The text the query runs (see the outline above). Raises EInvalidOperation naming the
  // part of the definition that cannot be made into SQL.
  const TStrings& SQLText();
  // The parameters of the text last generated; none for hand-written text.
  const std::vector<TdaParam>& Params() const { return params_; }

  // Whether each read of SQLText builds the text anew and fires AfterCreateSQL (on by default).
  // Cleared, SQLText returns the last text (built once when there is none). Not stored.
  bool Regenerate() const { return regenerate_; }
  void SetRegenerate(bool v) { regenerate_ = v; }

  // Setting it on starts the hand-written text from the generated one when none was written.
  bool EditSQLAsText() const { return edit_sql_as_text_; }
  void SetEditSQLAsText(bool v);
  // The hand-written text (platform text), used while EditSQLAsText is set; owned.
  TStrings& EditedSQL() { return edited_sql_; }
  const TStrings& EditedSQL() const { return edited_sql_; }
  // Replaces the hand-written text and sets EditSQLAsText.
  void SetSQLText(std::string_view text);

  // Called with the text each time SQLText has generated it, shaped as TdaAfterCreateSQLProc;
  // never for hand-written text. Null code: none. What it raises leaves SQLText.
  TMethod AfterCreateSQL() const { return after_create_sql_; }
  void SetAfterCreateSQL(TMethod m) { after_create_sql_ = m; }

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

 private:
  void Generate(bool fire);

  std::string database_name_;
  bool distinct_ = false;
  std::vector<std::unique_ptr<TdaSQLTable>> tables_;
  std::vector<std::unique_ptr<TdaSQLField>> fields_;
  std::vector<std::unique_ptr<TdaSQLCriteria>> criteria_;
  std::vector<std::unique_ptr<TdaSQLGroup>> groups_;
  std::vector<std::unique_ptr<TdaSQLOrder>> orders_;

  TStringList sql_;
  std::vector<TdaParam> params_;
  bool regenerate_ = true;
  bool generated_ = false;
  bool generating_ = false;
  bool edit_sql_as_text_ = false;
  TStringList edited_sql_;
  TMethod after_create_sql_;
};

}  // namespace zorv
