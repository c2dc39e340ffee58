#include "startup/load_notad.h"

void load_notad::LoadScene(int level) { engine::LoadScene(level); }

void load_notad::Exit() { engine::Quit(); }

void load_notad::Describe(engine::TypeBuilder<load_notad>& type) {
  type.op("LoadScene", &load_notad::LoadScene).op("Exit", &load_notad::Exit);
}
