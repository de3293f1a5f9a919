// Message boxes that record what the core shows and answer from a script.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "frame/interfaces.hpp"

// Yes/no and three-way prompts all go through suivante, which logs the text and takes the next
// scripted answer, while information and erreurSysteme only log.
class BoitesEnregistrees : public varlen::IBoitesMessages {
 public:
  std::vector<std::string> informations, questions, erreurs;
  std::deque<int> reponses;  // answers to give, in order; default "no" / 2
  bool caseCochee = false;

  void information(std::string_view t) override { informations.emplace_back(t); }
  bool confirmation(std::string_view t) override { return suivante(t, 0) != 0; }
  bool question(std::string_view t) override { return suivante(t, 0) != 0; }
  // The unnamed bool is ignored, and coche receives caseCochee whatever the answer is.
  bool questionAvecCase(std::string_view t, bool, bool& coche) override {
    coche = caseCochee;
    return suivante(t, 0) != 0;
  }
  int questionAvecAnnuler(std::string_view t) override { return suivante(t, 2); }
  void erreurSysteme(std::string_view t) override { erreurs.emplace_back(t); }

 private:
  int suivante(std::string_view t, int defaut) {
    questions.emplace_back(t);
    // The text is already logged, so an unscripted prompt still appears in questions. With
    // reponses {1}, a first confirmation returns true and a second false.
    if (reponses.empty()) return defaut;
    int r = reponses.front();
    reponses.pop_front();
    return r;
  }
};
