// CWorldPart: anything that stands on the tilt board. It glides from cell to
// cell in fixed pixel steps; whether it may enter a cell is up to subclasses.
// Its cell changes only through MoveTo and SetPosition, which tell the list
// it is in (the list keeps an index of the cells). A part holds where it is
// and which frame of its picture it shows; the board view draws it.
#pragma once

#include "board.h"

class CBox;
class CWorldParts;

class CWorldPart {
public:
    CWorldPart(int PlayFieldXin, int PlayFieldYin);
    virtual ~CWorldPart() = default;

    virtual void Event_ArrivedOnNewSpot() {}
    // Called by the board view right before it draws a plain part.
    virtual void Event_BeforeDraw() {}
    virtual void Event_LeaveCurrentSpot() {}
    virtual void Event_Moving(int ScreenPosX, int ScreenPosY, int ScreenXi, int ScreenYi) {
        (void)ScreenPosX;
        (void)ScreenPosY;
        (void)ScreenXi;
        (void)ScreenYi;
    }
    virtual void MoveTo(int PlayFieldXin, int PlayFieldYin, bool BackWards);
    virtual bool CanMoveTo(int PlayFieldXin, int PlayFieldYin);
    virtual void Move();
    // The part as a block or wall, with the flags the board rules read; null
    // for any other part. (A virtual call where the rules ask for every cell.)
    virtual CBox* AsBox() { return nullptr; }

    void SetMovesSpeed(int aMoveSpeedX, int aMoveSpeedY) {
        MoveSpeedX = aMoveSpeedX;
        MoveSpeedY = aMoveSpeedY;
    }
    void SetAnimPhase(int AnimPhaseIn) { AnimPhase = AnimPhaseIn; }
    void SetPosition(int PlayFieldXin, int PlayFieldYin);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();

    int GetType() const { return Type; }
    int GetX() const { return X; }
    int GetY() const { return Y; }
    int GetMoveSpeedX() const { return MoveSpeedX; }
    int GetMoveSpeedY() const { return MoveSpeedY; }
    int GetPlayFieldX() const { return PlayFieldX; }
    int GetPlayFieldY() const { return PlayFieldY; }
    int GetZ() const { return Z; }
    int GetGroup() const { return Group; }
    int GetAnimPhase() const { return AnimPhase; }

protected:
    int MoveDelayCounter = 0;
    bool FirstArriveEventFired = false;
    int Type = 0;
    int MoveSpeedX = 0;
    int MoveSpeedY = 0;
    int MoveDelay = 0;
    int Xi = 0;
    int Yi = 0;
    int X;
    int Y;
    int PreviousPlayFieldX;
    int PreviousPlayFieldY;
    int AnimPhase = 0;
    int PlayFieldX;
    int PlayFieldY;
    int Z = 0;
    int Group = 0;
    bool BHistory = false;

public:
    CWorldParts* ParentList = nullptr;
    bool IsMoving = false;
    bool Selected = false;  // the board view highlights a selected plain part
};
