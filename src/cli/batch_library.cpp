/*
 * Builds one batch input for each title the store lists, loading the texts up front so that a
 * render can be given them on standard input.
 */
#include "cli/batch_library.h"

#include "core/program_folder.h"
#include "library/article_store.h"

namespace tovrin::cli {

std::vector<BatchInput> LibraryInputs(std::string* error) {
  CArticleStore store;
  // Only read: a library that is not there is not made.
  if (!store.SetPath(WritableFilePath("UserStorage.db"))) {
    *error = "there is no library at " + store.path();
    return {};
  }
  std::vector<std::string> titles;
  if (!store.GetTitles(titles)) {
    *error = "cannot read the library " + store.path() + ": " + store.lastError();
    return {};
  }
  std::vector<BatchInput> inputs;
  for (const std::string& title : titles) {
    BatchInput input{title, {}, {}, title, {}};
    // The failure stays with this input, so the batch reports it for that article and goes on with
    // the rest.
    if (!store.LoadArticle(title, input.text)) input.error = "cannot load the article \"" + title + "\": " + store.lastError();
    inputs.push_back(std::move(input));
  }
  return inputs;
}

}  // namespace tovrin::cli
