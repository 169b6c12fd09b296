// SPDX-License-Identifier: Apache-2.0
// The column names the report explorer reads and writes in the folder and item tables.
// Value-like persistents owned by their explorer; the defaults are the report store's columns.
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"

namespace zorv {

class ZORV_API TppFolderFieldNames : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  std::string FolderId = "FolderId";
  std::string Name = "Name";
  std::string ParentId = "ParentId";

  const std::string& GetFolderId() const { return FolderId; }
  void SetFolderId(std::string v) { FolderId = std::move(v); }
  const std::string& GetName() const { return Name; }
  void SetName(std::string v) { Name = std::move(v); }
  const std::string& GetParentId() const { return ParentId; }
  void SetParentId(std::string v) { ParentId = std::move(v); }
  void Assign(const TPersistent& source) override;
};

class ZORV_API TppItemFieldNames : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  std::string ItemId = "ItemId";
  std::string FolderId = "FolderId";
  std::string Name = "Name";
  std::string ItemType = "ItemType";
  std::string Size = "Size";
  std::string Modified = "Modified";
  std::string Deleted = "Deleted";
  std::string Template = "Template";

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
  void Assign(const TPersistent& source) override;
};

}  // namespace zorv
