/*
 * Passes the atlas list on, or does nothing without a resource manager.
 */
#include "resources/PreloadedResManager.h"

#include "resources/ResourceManager.h"

void PreloadedResManager::PreloadAtlas() {
    if (ResourceManager* resources = ResourceManager::Instance()) resources->PreloadAtlas(_AtlasName);
}
