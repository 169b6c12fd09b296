// SPDX-License-Identifier: Apache-2.0

#include "report/design/explorer_field_names.h"

#include "core/persistence.h"
#include "core/prop_helpers.h"

namespace zorv {

namespace {

// The property table for TppFolderFieldNames, built once on first use and returned by reference.
// ZORV_IMPLEMENT_CLASS registers it as the class's property source. Each entry publishes one name
// member under that member's own name, through its getter and setter.
const std::vector<TPropInfo>& FolderFieldNamesProps() {
  using F = TppFolderFieldNames;
  static const std::vector<TPropInfo> p{
      props::String<F>("FolderId", &F::GetFolderId, &F::SetFolderId, "FolderId"),
      props::String<F>("Name", &F::GetName, &F::SetName, "Name"),
      props::String<F>("ParentId", &F::GetParentId, &F::SetParentId, "ParentId"),
  };
  return p;
}

// Eight entries, listed alphabetically rather than in member order; each of the eight
// TppItemFieldNames members has exactly one.
const std::vector<TPropInfo>& ItemFieldNamesProps() {
  using I = TppItemFieldNames;
  static const std::vector<TPropInfo> p{
      props::String<I>("Deleted", &I::GetDeleted, &I::SetDeleted, "Deleted"),
      props::String<I>("FolderId", &I::GetFolderId, &I::SetFolderId, "FolderId"),
      props::String<I>("ItemId", &I::GetItemId, &I::SetItemId, "ItemId"),
      props::String<I>("ItemType", &I::GetItemType, &I::SetItemType, "ItemType"),
      props::String<I>("Modified", &I::GetModified, &I::SetModified, "Modified"),
      props::String<I>("Name", &I::GetName, &I::SetName, "Name"),
      props::String<I>("Size", &I::GetSize, &I::SetSize, "Size"),
      props::String<I>("Template", &I::GetTemplate, &I::SetTemplate, "Template"),
  };
  return p;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TppFolderFieldNames, TPersistent, &CreateObjectOf<TppFolderFieldNames>,
                     &FolderFieldNamesProps)
ZORV_IMPLEMENT_CLASS(TppItemFieldNames, TPersistent, &CreateObjectOf<TppItemFieldNames>,
                     &ItemFieldNamesProps)

void TppFolderFieldNames::Assign(const TPersistent& source) {
  // Only a source of this class or a subclass has its published properties copied. Any other
  // source is passed to the base Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

void TppItemFieldNames::Assign(const TPersistent& source) {
  // The same rule as the folder names: a matching class copies its properties, and any other class
  // goes to TPersistent::Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
