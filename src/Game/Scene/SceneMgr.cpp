/*
 * Builds the scene manager on first use and clears the shared pointer before deleting it, so no
 * caller gets a dying object.
 */
#include "Game/Scene/SceneMgr.h"

SceneMgr* SceneMgr::s_instance = nullptr;

SceneMgr* SceneMgr::GetSingletonPtr() {
  if (!s_instance) s_instance = new SceneMgr();
  return s_instance;
}

void SceneMgr::DestroySingleton() {
  SceneMgr* mgr = s_instance;
  s_instance = nullptr;
  delete mgr;
}

SceneMgr::~SceneMgr() {
  if (s_instance == this) s_instance = nullptr;
}
