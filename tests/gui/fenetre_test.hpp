// The main window of the widget tests: a context with the program's catalogue and the
// small dictionaries, the window shown at a fixed size.
#pragma once
#include <QtTest>
#include <memory>

#include "dictionnaires_test.hpp"
#include "frame/options.hpp"
#include "outils_test.hpp"
#include "ui/TQenEditForm.hpp"

namespace outils_test {

// The context with the catalogue and the small dictionaries; false when a step failed.
inline bool preparerContexte(std::unique_ptr<varlen::Contexte>& ctx, std::unique_ptr<Dictionnaires>& dicos) {
  ctx = std::make_unique<varlen::Contexte>();
  if (!chargerCatalogue(ctx->catalogue)) return false;
  ctx->catalogue.garderMessages();
  if (!ctx->pileMots.Creer()) return false;
  dicos = std::make_unique<Dictionnaires>();
  if (!dicos->installer(*ctx)) return false;
  ctx->options.setI16(varlen::opt::SeuilMinimumMots, 2);
  return true;
}

// The main window on that context, shown; false when it was not exposed.
inline bool montrerFenetre(varlen::Contexte& ctx, std::unique_ptr<varlen::TQenEditForm>& f) {
  f = std::make_unique<varlen::TQenEditForm>(ctx);
  f->resize(1100, 760);
  f->show();
  return QTest::qWaitForWindowExposed(f.get());
}

// Both; false when a step failed.
inline bool preparerFenetre(std::unique_ptr<varlen::Contexte>& ctx, std::unique_ptr<Dictionnaires>& dicos,
                            std::unique_ptr<varlen::TQenEditForm>& f) {
  return preparerContexte(ctx, dicos) && montrerFenetre(*ctx, f);
}

}  // namespace outils_test
