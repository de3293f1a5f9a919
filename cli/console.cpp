/*
 * Stands in for dialogs on a terminal: it answers message boxes by policy, draws a one-line
 * progress bar and turns a first Ctrl+C into a request to stop. The gauge's setters store their
 * value and call dessiner, which limits the redraws and gets its text from ligne. Opening a gauge
 * through its host installs the signal handler, and closing it puts the former one back. The
 * handler only raises a shared flag, so a running operation stops when it polls peutContinuer or
 * arretDemandeConsole.
 */
#include "console.hpp"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "frame/encodage.hpp"

namespace varlen {

namespace {

// Atomic because the signal handler writes it while ordinary code reads it. It stays set after the
// gauge closes, so the caller can still ask why the work ended.
std::atomic<bool> gArret{false};
struct sigaction gAncienneAction {};
bool gActionInstallee = false;

void surInterruption(int) {
  // A handler may interrupt the program inside stdio, so it keeps to an atomic store and write(),
  // both allowed there; fputs is not.
  gArret = true;
  static const char texte[] = "\nArr\xC3\xAAt demand\xC3\xA9 (Ctrl+C encore pour interrompre).\n";
  ssize_t n = ::write(STDERR_FILENO, texte, sizeof texte - 1);
  (void)n;
}

void installerInterruption() {
  // Cleared before the handler is in place, so that an earlier request does not stop the new
  // operation.
  gArret = false;
  struct sigaction a {};
  a.sa_handler = surInterruption;
  a.sa_flags = SA_RESETHAND;  // the second Ctrl+C takes its usual effect
  sigemptyset(&a.sa_mask);
  gActionInstallee = ::sigaction(SIGINT, &a, &gAncienneAction) == 0;
}

void retirerInterruption() {
  // The saved action has meaning only if the installation succeeded.
  if (gActionInstallee) ::sigaction(SIGINT, &gAncienneAction, nullptr);
  gActionInstallee = false;
}

// Message texts use "\r\n" between their lines; the console wants "\n".
std::string versConsole(std::string_view ansi) {
  std::string s = ansiVersUtf8(ansi);
  std::string r;
  // Only a "\r" directly before "\n" is dropped; one standing alone is kept.
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) r += s[i];
  return r;
}

// A steady clock, so a change of the system time cannot freeze the redraws. Only differences
// between two values mean anything.
long long maintenantMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Number of characters of a UTF-8 string (not bytes).
size_t caracteres(std::string_view s) {
  // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9 and counts
  // for one.
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `n` characters of a UTF-8 string.
std::string debut(const std::string& s, size_t n) {
  size_t vus = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // The cut falls on the first byte of character n + 1, never inside a character: the first 2
    // characters of "été" are "ét", 3 bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && vus++ == n) return s.substr(0, i);
  }
  return s;
}

}  // namespace

bool arretDemandeConsole() { return gArret; }

void BoitesConsole::ecrire(const std::string& ligne) {
  std::fputs(ligne.c_str(), sortie_);
  std::fputc('\n', sortie_);
  std::fflush(sortie_);
}

void BoitesConsole::information(std::string_view texte) { ecrire(versConsole(texte)); }

bool BoitesConsole::repondre(std::string_view texte, bool oui, const char* libelleOui, const char* libelleNon) {
  ecrire(versConsole(texte) + " \xE2\x86\x92 " + (oui ? libelleOui : libelleNon) +
         " (r\xC3\xA9ponse automatique)");
  return oui;
}

bool BoitesConsole::confirmation(std::string_view texte) {
  bool ok = politique_ == PolitiqueReponses::Oui;
  return !repondre(texte, ok, "OK", "Annuler");
}

bool BoitesConsole::question(std::string_view texte) {
  return repondre(texte, politique_ == PolitiqueReponses::Oui, "Oui", "Non");
}

bool BoitesConsole::questionAvecCase(std::string_view texte, bool ouiParDefaut, bool& coche) {
  coche = false;
  // The default button counts only under the Defaut policy; Oui and Non override it.
  bool oui = politique_ == PolitiqueReponses::Oui ||
             (politique_ == PolitiqueReponses::Defaut && ouiParDefaut);
  return repondre(texte, oui, "Oui", "Non");
}

int BoitesConsole::questionAvecAnnuler(std::string_view texte) {
  return repondre(texte, politique_ == PolitiqueReponses::Oui, "Oui", "Non") ? 1 : 2;
}

void BoitesConsole::erreurSysteme(std::string_view texte) { ecrire("Error - Erreur : " + versConsole(texte)); }

JaugeConsole::JaugeConsole(bool visible, std::FILE* sortie)
    : dessine_(visible && ::isatty(::fileno(sortie))), sortie_(sortie) {}

JaugeConsole::~JaugeConsole() {
  if (dessine_ && dernierPourcent_ >= 0) {
    std::fputs("\r\033[K", sortie_);
    std::fflush(sortie_);
  }
}

void JaugeConsole::setLibelle(int ligne, std::string_view texte, bool redessiner) {
  if (ligne < 1 || ligne > 4) return;
  libelles_[ligne - 1] = ansiVersUtf8(texte);
  dessiner(redessiner);
}

void JaugeConsole::setValeur(int ligne, std::string_view texte) {
  if (ligne < 1 || ligne > 4) return;
  valeurs_[ligne - 1] = ansiVersUtf8(texte);
  dessiner(false);
}

void JaugeConsole::setMaximum(long long n) {
  // A maximum of at least 1 keeps the divisions in ligne and dessiner away from zero.
  maximum_ = n <= 0 ? 1 : n;
  position_ = 0;
  dessiner(false);
}

void JaugeConsole::majBarre(long long position) {
  // Without the clamp, a position past the maximum would make the number of empty cells negative,
  // and its conversion to size_t enormous.
  position_ = std::clamp(position, 0LL, maximum_);
  dessiner(false);
}

bool JaugeConsole::peutContinuer() { return !gArret; }

std::string JaugeConsole::ligne(int largeur) const {
  // Both divisions round down: position 37 of 150 gives 24 % and 4 filled cells out of 20. So 100
  // % appears only at the maximum.
  const int pourcent = int(position_ * 100 / maximum_);
  const int cases = 20;
  const int pleines = int(position_ * cases / maximum_);
  std::string barre = "[" + std::string(size_t(pleines), '#') + std::string(size_t(cases - pleines), '.') + "] ";
  std::string p = std::to_string(pourcent);
  barre += std::string(3 - std::min<size_t>(3, p.size()), ' ') + p + " %";
  std::string texte;
  for (int i = 0; i < 4; ++i) {
    std::string morceau = libelles_[i];
    if (!valeurs_[i].empty()) morceau += (morceau.empty() ? "" : " ") + valeurs_[i];
    if (morceau.empty()) continue;
    texte += (texte.empty() ? "" : " \xC2\xB7 ") + morceau;
  }
  std::string l = barre + (texte.empty() ? "" : "  " + texte);
  return caracteres(l) > size_t(largeur) ? debut(l, size_t(std::max(0, largeur))) : l;
}

void JaugeConsole::dessiner(bool forcer) {
  if (!dessine_) return;
  const int pourcent = int(position_ * 100 / maximum_);
  const long long t = maintenantMs();
  // Skips a draw when the percentage is unchanged and the last draw is under 100 ms old, so
  // frequent calls cost little. A new percentage is drawn at once.
  if (!forcer && pourcent == dernierPourcent_ && t - dernierDessin_ < 100) return;
  dernierPourcent_ = pourcent;
  dernierDessin_ = t;
  int largeur = 80;
  struct winsize w {};
  // Asked again at each draw, to follow a resized window.
  if (::ioctl(::fileno(sortie_), TIOCGWINSZ, &w) == 0 && w.ws_col > 0) largeur = w.ws_col;
  // One column is left free so the line does not wrap, which "\r" could not undo. The final escape
  // erases what remains of a longer previous line.
  std::fputs(("\r" + ligne(largeur - 1) + "\033[K").c_str(), sortie_);
  std::fflush(sortie_);
}

IJauge* HoteJaugeConsole::ouvrirJauge(bool visible) {
  // An open gauge is reused and `visible` is then ignored. Installing the handler twice would save
  // our own handler as the former one.
  if (!jauge_) {
    jauge_ = std::make_unique<JaugeConsole>(visible, sortie_);
    installerInterruption();
  }
  jauge_->setMaximum(0);
  return jauge_.get();
}

void HoteJaugeConsole::fermerJauge() {
  // May be called repeatedly, as the destructor also does.
  if (!jauge_) return;
  jauge_.reset();
  retirerInterruption();
}

}  // namespace varlen
