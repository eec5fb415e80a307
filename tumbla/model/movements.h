// The tilt directions, shared by the board model, the solver and the game
// screen. The values index the arrow pads, so their order is fixed.
#pragma once

enum Movements { MUp, MRight, MDown, MLeft, MNone };
