// SPDX-License-Identifier: Apache-2.0
// TGridStore: the report store the module works in while zorv grid prints, which need not be
// the database the grid's rows come from. The module opens a store for every call (its
// folders, items and dictionary) and rolls back what a grid print did there, but the rows can
// come from any database: one without a store gets none made in it.
#pragma once

#include <memory>
#include <string>

#include "data/database.h"
#include "store_connection.h"

namespace zorv::cli {

class TGridStore {
 public:
  // store_args: the --store database, or null. Without one, data's own store when it holds
  // one, else a private in-memory store that lives as long as this object. Raises Exception
  // naming the --store database when it cannot be opened or holds no store.
  TGridStore(TStoreConnection& data, const TStoreArgs* store_args);
  ~TGridStore();
  TGridStore(const TGridStore&) = delete;
  TGridStore& operator=(const TGridStore&) = delete;

  // The session name the module is set up with, and the login it would open it with.
  const std::string& SessionName() const { return session_name_; }
  const std::string& UserName() const { return user_; }
  const std::string& Password() const { return password_; }

 private:
  std::unique_ptr<TStoreConnection> named_;  // --store
  std::unique_ptr<TDatabase> in_memory_;
  std::string session_name_;
  std::string user_;
  std::string password_;
};

}  // namespace zorv::cli
