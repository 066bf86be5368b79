#pragma once
// The board as the table shows it: the tiles laid along the snake (BoardLayout.h) with the
// layout's state in the table's PieceStructure, and the placement marks at the two ends while
// a tile is held.
#include "engine/Math.h"
#include "engine/Ui.h"
#include "round/Types.h"
#include <vector>

class Game;
class Piece;

class BoardView {
public:
    explicit BoardView(Game& game) : game_(game) {}

    // A new invisible board tile in the board container, and one laid on the end `branch`
    // names, where the layout puts it.
    Piece& CreateBoardTile(const TilePair& values);
    Piece& PlaceOnBoard(const TilePair& values, Branch branch);
    void AddPiece(Piece& newPiece, Branch branch);
    // The end nearer to a world point, for a tile that fits both.
    Branch NearerEnd(engine::Vec3 worldPoint) const;
    Branch BranchOf(const Piece& tile) const;
    std::vector<const Piece*> BoardTiles() const; // in play order

    // The placement marks: green where the held tile fits (the nearer end, with
    // `withProximity`, where it fits both).
    void MarkPossibleEdges(const TilePair& draggingValues, bool withProximity);
    void SetMark(Branch branch, engine::Color color);
    void HideMarks();
    void UnmarkPossibleEdges();

private:
    Game& game_;
};
