#pragma once

// The engine's 2D physics, in one include.
#include "engine/physics/bounds.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/raycast_hit2d.h"
#include "engine/physics/rigidbody2d.h"
