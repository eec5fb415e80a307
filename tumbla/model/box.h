// CBox: a block or a wall on the tilt board. A block pushes the row of parts
// in front of it, slides on until it is stopped, and blinks away when marked.
#pragma once

#include "worldpart.h"

class CBox : public CWorldPart {
public:
    CBox(int PlayFieldXin, int PlayFieldYin, int ID);

    void Event_ArrivedOnNewSpot() override;
    void Event_BeforeDraw() override {}
    void Event_Moving(int ScreenPosX, int ScreenPosY, int ScreenXi, int ScreenYi) override {
        CWorldPart::Event_Moving(ScreenPosX, ScreenPosY, ScreenXi, ScreenYi);
    }
    bool CanMoveTo(int PlayFieldXin, int PlayFieldYin) override;
    CBox* AsBox() override { return this; }
    // One frame of the vanishing blink of a marked block (nothing for one
    // that is not marked): the picture turns every 4 frames, and on the
    // 40th frame the blink frame stays and Remove is set.
    void Blink();

private:
    int loops = 0;
    int AnimDelay = 0;

public:
    bool Death = false;   // vanishing; set by the board rules
    bool Remove = false;  // done vanishing; the board rules delete it
};
