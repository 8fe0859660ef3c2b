/*
 * Fills the shared string table on entering the stage, but only while it is empty, so a table
 * already loaded is not read again.
 */
#include "Game/Scene/SCUpdateResource.h"

#include "Common/ResManager.h"
#include "Common/StringManager.h"

SCUpdateResource* SCUpdateResource::create() { return engine::createAutoreleased<SCUpdateResource>(); }

bool SCUpdateResource::init() { return engine::Scene::init(); }

void SCUpdateResource::onEnter() {
  engine::Scene::onEnter();
  StringManager* table = StringManager::GetSingletonPtr();
  if (table->count() == 0) table->Read(ResManager::GetSingletonPtr()->GetImagePath("CH_string.res"));
}
