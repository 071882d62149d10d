"""The sixty games in the order of their ids, with the width of each in-game banner."""

TITLES = [
    "Accordion", "Aces Up", "Agnes", "Auld Lang Syne", "Baroness", "Beleaguered Castle",
    "Betrothal", "Block Solitaire", "Busy Aces", "Calculation", "Canfield", "Chameleon",
    "Chessboard", "Citadel", "Cribbage Solitaire I", "Cribbage Solitaire II", "Decade",
    "Emperor", "Fortress", "Fortune's Favor", "Forty Thieves", "Four Kings", "Four Seasons",
    "Gate", "Golf", "Idiot's Delight", "Indian", "Joker Canfield", "Joker Klondike",
    "King Albert", "Klondike", "Limited", "Lucas", "Maria", "Midshipman", "Monte Carlo",
    "Nestor", "Number Ten", "Octave", "Poker Solitaire", "Prince Albert", "Puss In Corner",
    "Pyramid I", "Pyramid II", "Quadrille", "Rank and File", "Rouge Et Noir", "Scorpion",
    "Selective Canfield", "Simple Addition", "Simplicity", "Sir Tommy", "Spider", "Spiderette",
    "Storehouse", "Streets and Alleys", "Take Fourteen", "Thumb and Pouch", "Whitehead",
    "Will o' the Wisp",
]

# The banner of game id i is BANNER_WIDTHS[i - 1] + 1 pixels wide (the program copies 0..w).
BANNER_WIDTHS = [
    279, 244, 222, 355, 269, 404, 290, 360, 274, 309,
    262, 293, 300, 246, 422, 433, 236, 259, 266, 363,
    336, 289, 325, 204, 202, 351, 231, 352, 356, 306,
    265, 247, 219, 226, 309, 317, 240, 306, 282, 365,
    339, 349, 279, 289, 283, 339, 336, 263, 406, 367,
    285, 285, 232, 298, 303, 416, 242, 385, 295, 374,
]


def banner_rect(game_id):
    """Where the banner of a game lies in the banner strips: (left, top, width, height)."""
    width = BANNER_WIDTHS[game_id - 1] + 1
    if game_id <= 30:
        return 0, 30 * (game_id - 1), width, 30
    return 450, 30 * (game_id - 31), width, 30


def chooser_entry(index):
    """Screen and highlight-picture top-left corners of chooser entry 0..59 (174x27 each)."""
    if index < 17:
        return (23, 98 + 28 * index), (0, 28 * index)
    if index < 30:
        k = index - 17
        return (216, 210 + 28 * k), (175, 112 + 28 * k)
    if index < 43:
        k = index - 30
        return (404, 210 + 28 * k), (350, 112 + 28 * k)
    k = index - 43
    return (599, 98 + 28 * k), (525, 28 * k)
