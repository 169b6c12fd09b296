// SPDX-License-Identifier: Apache-2.0
// The column names the report explorer reads and writes in the folder and item tables.
// Value-like persistents owned by their explorer; the defaults are the report store's columns.
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"

namespace zorv {

// The folder table's column names, one member per column; the defaults are the members' own
// names. All three must be columns of the folder data set when the explorer validates.
class ZORV_API TppFolderFieldNames : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  std::string FolderId = "FolderId";  // the folder's integer key, which the database assigns
  std::string Name = "Name";          // the folder's name, unique among its siblings
  std::string ParentId = "ParentId";  // the parent folder's key; kTopFolderParent at the top

  // The published properties over the members above.
  const std::string& GetFolderId() const { return FolderId; }
  void SetFolderId(std::string v) { FolderId = std::move(v); }
  const std::string& GetName() const { return Name; }
  void SetName(std::string v) { Name = std::move(v); }
  const std::string& GetParentId() const { return ParentId; }
  void SetParentId(std::string v) { ParentId = std::move(v); }

  // From another TppFolderFieldNames: all three names.
  void Assign(const TPersistent& source) override;
};

// The item table's column names, one member per column; the defaults are the members' own
// names. ItemId, FolderId, Name, ItemType and Template must be columns of the item data set
// when the explorer validates; Size and Modified are used where the data set has them.
class ZORV_API TppItemFieldNames : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  std::string ItemId = "ItemId";      // the item's integer key, which the database assigns
  std::string FolderId = "FolderId";  // the key of the folder holding the item
  std::string Name = "Name";          // the report's name, unique in its folder
  std::string ItemType = "ItemType";  // kReportItemType marks a report; other rows are passed over
  // The template's size in bytes and the local time of its last save, which the explorer
  // lists and writes when it adds a report. A template's save writes the columns named "Size"
  // and "Modified", whatever these say.
  std::string Size = "Size";
  std::string Modified = "Modified";

  std::string Deleted = "Deleted";    // published; the explorer neither reads nor writes it
  std::string Template = "Template";  // the layout: a memo (text form) or a BLOB (binary form)

  // The published properties over the members above.
  const std::string& GetItemId() const { return ItemId; }
  void SetItemId(std::string v) { ItemId = std::move(v); }
  const std::string& GetFolderId() const { return FolderId; }
  void SetFolderId(std::string v) { FolderId = std::move(v); }
  const std::string& GetName() const { return Name; }
  void SetName(std::string v) { Name = std::move(v); }
  const std::string& GetItemType() const { return ItemType; }
  void SetItemType(std::string v) { ItemType = std::move(v); }
  const std::string& GetSize() const { return Size; }
  void SetSize(std::string v) { Size = std::move(v); }
  const std::string& GetModified() const { return Modified; }
  void SetModified(std::string v) { Modified = std::move(v); }
  const std::string& GetDeleted() const { return Deleted; }
  void SetDeleted(std::string v) { Deleted = std::move(v); }
  const std::string& GetTemplate() const { return Template; }
  void SetTemplate(std::string v) { Template = std::move(v); }

  // From another TppItemFieldNames: all eight names.
  void Assign(const TPersistent& source) override;
};

}  // namespace zorv
