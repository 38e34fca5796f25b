#pragma once
// The screens the app is made of, installed where routing and start-up look for them: the
// main menu's factory, the coordinator makers of every built screen and their layout files.
// The program calls it once before the application delegate is made; the start-up library
// itself cannot link the screens, which build on it.
namespace tovix {

void installAppScreens();

} // namespace tovix
