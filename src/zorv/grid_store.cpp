// SPDX-License-Identifier: Apache-2.0

#include "grid_store.h"

#include "store_schema.h"

namespace zorv::cli {

namespace {
// Session names beside the data's own connection (TStoreConnection::kName).
constexpr const char* kNamedStore = "zorvgridstore";
constexpr const char* kPrivateStore = "zorvprivatestore";
}  // namespace

TGridStore::TGridStore(TStoreConnection& data, const TStoreArgs* store_args) {
  if (store_args != nullptr) {
    named_ = std::make_unique<TStoreConnection>(*store_args, false, kNamedStore);
    named_->RequireStore();
    session_name_ = kNamedStore;
    user_ = named_->UserName();
    password_ = named_->Password();
  } else if (data.HoldsStore()) {
    session_name_ = TStoreConnection::kName;
    user_ = data.UserName();
    password_ = data.Password();
  } else {
    // One connection for the whole call: an in-memory database lives as long as it does.
    in_memory_ = std::make_unique<TDatabase>(nullptr);
    in_memory_->SetDatabaseName(kPrivateStore);
    in_memory_->SetAliasName("sqlite::memory:");
    in_memory_->SetLoginPrompt(false);
    in_memory_->Params().Add("CREATE=TRUE");
    in_memory_->Open();
    for (const TStoreTable& t : StoreTables()) {
      in_memory_->Execute(CreateTableSql(t, TStoreEngine::seSqlite));
    }
    session_name_ = kPrivateStore;
  }
}

TGridStore::~TGridStore() = default;

}  // namespace zorv::cli
