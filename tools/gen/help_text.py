"""The rules of the sixty games as the Help menu shows them.

Each game is a list of entries (label, paragraph); make_help.py wraps the paragraphs and
flows the entries onto pages. A paragraph may hold "\\n" to start a new line of its own.
"""

TIME_RULE = "Every full 10 seconds of play costs 1 point."
WIN_RULE = "A won game's score is then multiplied by 1.5."
UNDO_COST = "An undo costs 5 points."
UNDO_GAIN = "An undo gives 5 points back, so take-backs cost only time."


def scoring(moves, factor="", undo=UNDO_COST, timed=True, bonus=True):
    """The scoring entry: what each move earns, then the rules shared by most games."""
    parts = [moves, undo]
    if timed:
        parts.append(TIME_RULE)
    if factor:
        parts.append(factor)
    if bonus:
        parts.append(WIN_RULE)
    return ("Scoring", " ".join(part for part in parts if part))


def settings(names):
    return (
        "Settings",
        "Choose Game Settings on the Options menu to change " + names + "; the new rules "
        "start with a new deal. Rules on the View menu shows the rules in force.",
    )


KLONDIKE_FACTOR = (
    "The total is multiplied by a factor from the rules: three cards turned or King-only "
    "spaces raise it, partial moves or filled-in foundations lower it."
)

RANK_CIRCLE = (
    "Ranks go round in a circle: after the King comes the Ace, then the Two, so a foundation "
    "started with a Seven runs Seven, Eight ... King, Ace, Two ... Six."
)

GAMES = {}

GAMES["Klondike"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns are dealt as a triangle of 28 cards: the first column holds one card, "
        "the seventh holds seven. Only the top card of each column lies face up. The rest of "
        "the pack is the stock at the top left, with the waste beside it.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace unless the settings "
        "choose another) and is built up in suit. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours: a red Six on a black Seven. You may move the top "
        "card or the whole face-up run; with 'Can move partial rows' any face-up card moves "
        "together with the cards on top of it.",
    ),
    (
        "Spaces",
        "With 'Only King may fill in blank tableau' an empty column takes only a card one "
        "rank below the starting rank (a King when Aces start); otherwise any card.",
    ),
    (
        "Face-down cards",
        "When a column holds only face-down cards, click its top card to turn it over, or "
        "let the game do it with 'Flip face down cards when available'.",
    ),
    (
        "Stock",
        "Click the stock to turn one to three cards onto the waste, as 'Cards Dealt' says; "
        "the top card of the waste can be played. When the stock is empty, click it to turn "
        "the waste back over, as often as the recycles setting allows (three by default).",
    ),
    (
        "Hints",
        "Double-click a card to send it to a foundation. The game ends when you have placed "
        "every card or no useful move is left.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; turning a face-down card scores 5; a recycle costs 5.",
        KLONDIKE_FACTOR,
    ),
    settings("the cards dealt, recycles, starting card and the other rules"),
]

GAMES["Joker Klondike"] = [
    ("Object", "Move all fifty-two cards onto the four foundations; the joker helps."),
    (
        "Layout",
        "Klondike's layout: seven columns dealt as a triangle of 28 cards with only the top "
        "cards face up, the stock and the waste at the top left, four foundations beside "
        "them. The pack holds one joker as well.",
    ),
    (
        "The joker",
        "The joker is wild. As soon as it shows on the waste or at the top of a column, you "
        "name the card it stands for among the cards the foundations need next, and it is "
        "laid on that foundation as that card. When the real card arrives there later, it "
        "takes the joker's place and you name the joker again. You cannot win while the "
        "joker still stands for a card.",
    ),
    (
        "Foundations",
        "By default the first card turned from the pack decides the starting rank for the "
        "deal (if it is the joker, you name it). Each foundation is built up in suit from "
        "that rank. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours. Move the top card or the whole face-up run; with "
        "'Can move partial rows' any face-up card with the cards on it. With 'Only King may "
        "fill in blank tableau' a space takes only the rank below the starting rank.",
    ),
    (
        "Stock",
        "Click the stock to turn one to three cards onto the waste; click the empty stock "
        "to turn the waste back over, as often as the recycles setting allows. A column of "
        "face-down cards turns its top card when you click it.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; a turned card scores 5; the joker scores nothing; a "
        "recycle costs 5.",
        KLONDIKE_FACTOR,
    ),
    settings("the cards dealt, recycles, starting card and the other rules"),
]

GAMES["Aces Up"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns of three cards: two face down under one face up. The other 31 cards "
        "form the stock. There is no waste.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down in alternating colours. Move the top card, or a run of cards that "
        "alternate in colour and go down one rank at a time. An empty column takes only a "
        "King. A column of face-down cards turns its top card when you click it.",
    ),
    (
        "Stock",
        "Each click on the stock deals one card face up onto every column. The stock is "
        "dealt only once.",
    ),
    scoring(
        "A column card played to a foundation scores 5; turning a face-down card scores 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Thumb and Pouch"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns dealt as a triangle of 28 cards, only the top card of each face up; "
        "the rest of the pack is the stock, with the waste beside it.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down by one rank in any suit but the card's own: a Six of any other suit on "
        "a Seven. Any face-up card may be moved with the cards on top of it. An empty column "
        "takes any card. Click a column of face-down cards to turn its top card.",
    ),
    (
        "Stock",
        "Each click turns three cards onto the waste; the top waste card can be played. "
        "Click the empty stock to turn the waste over again: two recycles are allowed.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; turning a card scores 5; a recycle costs 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Whitehead"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns dealt as a triangle of 28 cards, all face up; the rest of the pack "
        "is the stock, with the waste beside it.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down in the same colour: a red Six on a red Seven. A run may be moved only "
        "when all its cards are of one suit and go down one rank at a time. An empty column "
        "takes any card.",
    ),
    (
        "Stock",
        "Each click turns three cards onto the waste; the top waste card can be played. "
        "Click the empty stock to turn the waste over again: two recycles are allowed.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Agnes"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns are dealt as a triangle of 28 cards with only the top cards face up. "
        "Above them lie the reserve piles; the rest of the pack is the stock. There is no "
        "waste.",
    ),
    (
        "Foundations",
        "By default the first card of the pack goes to a foundation and sets the starting "
        "rank; the settings may fix a rank instead. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours. With 'Can move partial rows' (on by default) any "
        "face-up card moves with the cards on it; otherwise the top card or the whole "
        "face-up run. With 'Only King may fill in blank tableau' a space takes only the "
        "rank below the starting rank; otherwise any card.",
    ),
    (
        "Stock",
        "Each click on the stock deals one card face up onto each of the seven reserve "
        "piles; when just two cards are left they go to two extra piles. Only the top card "
        "of a reserve pile can be played, to a foundation or a column; you cannot put cards "
        "on a reserve pile. The stock is dealt only once.",
    ),
    ("Face-down cards", "Click a column of face-down cards to turn its top card over."),
    scoring(
        "Any card played to a foundation scores 5; turning a face-down card scores 5.",
        "The total is multiplied by a factor from the rules: King-only spaces raise it, "
        "partial moves or filled-in foundations lower it.",
    ),
    settings("the starting card, partial moves, spaces and the other rules"),
]

GAMES["Quadrille"] = [
    (
        "Object",
        "Build every suit outwards from the middle of the table: down from the Five to the "
        "King, and up from the Six to the Jack, with the Queens in the centre.",
    ),
    (
        "Layout",
        "Nothing is dealt: the whole pack is the stock, with the waste beside it. Around "
        "the centre lie eight foundations, a 'down' and an 'up' foundation for each suit; "
        "an empty one shows its first card as a dark hint.",
    ),
    (
        "Foundations",
        "A down foundation starts with the Five of its suit and goes Five, Four, Three, "
        "Two, Ace, King. An up foundation starts with the Six and goes Six to Jack. Every "
        "Queen goes to the centre.",
    ),
    (
        "Play",
        "Click the stock to turn cards onto the waste (one a click unless the settings say "
        "more). Only the top waste card moves: drag it, or double-click it, to a foundation "
        "or the centre. Click the empty stock to turn the waste over again, as often as "
        "the recycles setting allows (two by default).",
    ),
    scoring(
        "Every card placed scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles and filled-in foundations"),
]

CANFIELD_TABLEAU = (
    "Build down in alternating colours; ranks go round, so a King may go on an Ace. Move a "
    "pile's top card or the whole pile; with 'Can move partial rows' any card with the cards "
    "on it. Foundations take single cards only."
)
CANFIELD_SCORE = (
    "A waste or reserve card played to the tableau scores 5, to a foundation 10; a tableau "
    "card played to a foundation scores 5; a card the game moves from the reserve into a "
    "space scores 10; a recycle costs 5."
)
CANFIELD_FACTOR = (
    "The total is multiplied by a factor from the rules: more cards turned raise it, "
    "partial moves or 'Fill from stock only' lower it."
)

GAMES["Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of thirteen cards, only its top card face up; four foundations; four "
        "tableau piles of one card each; the stock and the waste.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt goes to a foundation and sets the "
        "starting rank of all four. Build up in suit. " + RANK_CIRCLE,
    ),
    ("Tableau", CANFIELD_TABLEAU),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself. With 'Fill from stock only' (the default) a space takes nothing else while "
        "the reserve has cards; once the reserve is empty a space takes any card.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Play the "
        "top waste card or the top reserve card. With the default rules the stock goes "
        "through only once; the settings allow recycles.",
    ),
    scoring(CANFIELD_SCORE, CANFIELD_FACTOR),
    settings("the cards turned, recycles, partial moves and the rule for spaces"),
]

GAMES["Selective Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of thirteen cards with only its top card face up, and five cards face up "
        "in a row. Pick one of the five with a click: it starts the first foundation and "
        "sets the starting rank; the other four begin the four tableau piles.",
    ),
    ("Foundations", "Build up in suit from the starting rank. " + RANK_CIRCLE),
    ("Tableau", CANFIELD_TABLEAU),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself; while the reserve has cards a space takes nothing else.",
    ),
    (
        "Stock",
        "Each click on the stock turns three cards onto the waste. Click the empty stock to "
        "turn the waste over again, as often as you like.",
    ),
    scoring(CANFIELD_SCORE, "The total is multiplied by 1.08."),
]

GAMES["Joker Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations; the joker helps."),
    (
        "Layout",
        "Canfield's layout: a reserve of thirteen cards, four foundations, four tableau "
        "piles, the stock and the waste. The pack holds one joker as well.",
    ),
    (
        "The joker",
        "When the joker shows on the waste, on the reserve or on a tableau pile, you name the "
        "card it stands for among the cards the foundations need next, and it goes there as "
        "that card. When the real card arrives on that foundation, you name the joker again. "
        "If the joker turns up as the first foundation card, you name it and it sets the "
        "starting rank. You cannot win while the joker stands for a card.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt sets the starting rank. Build up "
        "in suit. " + RANK_CIRCLE,
    ),
    ("Tableau", CANFIELD_TABLEAU + " A card of the starting rank never goes on a pile."),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself. With 'Fill from stock only' a space takes nothing else while the reserve "
        "has cards.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste; the settings decide how many and "
        "whether the waste may be turned over again.",
    ),
    scoring(CANFIELD_SCORE + " The joker scores nothing.", CANFIELD_FACTOR),
    settings("the cards turned, recycles, partial moves and the rule for spaces"),
]

GAMES["Storehouse"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "The four Twos start the foundations. Below them lie a reserve of thirteen cards "
        "with only the top card in play, and four tableau piles of one card each. The rest "
        "of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Build each foundation up in suit from its Two: Two, Three ... King, Ace.",
    ),
    (
        "Tableau",
        "Build down in suit; ranks go round, so a King may go on an Ace. Move a pile's top "
        "card or the whole pile. An empty pile takes any card or pile, but the top reserve "
        "card fills a space by itself after each move while the reserve lasts. A Two never "
        "goes on a pile.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. Click the empty stock to turn the waste "
        "over again: two recycles are allowed, and the cards come again in the same order.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Chameleon"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of twelve cards with only its top card in play, three tableau piles of "
        "one card each and four foundations. The rest of the pack is the stock, with the "
        "waste beside it.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt starts a foundation and sets the "
        "starting rank of all four. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down by one rank in any suit; a King may go on an Ace. Any card may be "
        "moved together with the cards on top of it. A card of the starting rank never goes "
        "on a pile. When a pile empties, the top reserve card fills it at once. A fourth "
        "pile opens once the reserve is used up.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste; the top waste card can be played. The "
        "stock is dealt only once.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Gate"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Two posts of five face-up cards stand at the left and right of the table, like the "
        "posts of a gate; between them lie eight tableau piles of one card each and the "
        "four foundations. The rest of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "By default the first card of the pack goes to a foundation and sets the starting "
        "rank; the settings may fix a rank or fill the foundations in. Build up in suit. "
        + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down in alternating colours; a King may go on an Ace. Move a pile's top card "
        "or the whole pile; with 'Can move partial rows' any card with the cards on it. A "
        "card of the starting rank never goes on a pile.",
    ),
    (
        "Posts",
        "The last card of each post can be played. An empty pile takes only a post card, "
        "unless 'Use waste pile to fill in blank tableau' lets it take any card.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. By default the stock goes through only "
        "once; the settings allow recycles.",
    ),
    scoring(
        "A waste or post card played to the tableau scores 5, to a foundation 10; a tableau "
        "card played to a foundation scores 5.",
        "The total is multiplied by a factor from the rules: partial moves, filled-in "
        "foundations or filling spaces from the waste lower it.",
    ),
    settings("the starting card, recycles, partial moves and the rule for spaces"),
]

GAMES["Fortune's Favor"] = [
    ("Object", "Build all four suits up from Ace to King on the foundations."),
    (
        "Layout",
        "The four Aces start the foundations. Twelve tableau piles of one card each lie "
        "below them in two rows; only the top card of a pile shows. The other 36 cards are "
        "the stock, with the waste beside it.",
    ),
    (
        "Tableau",
        "Build down in suit, one card at a time: a Five on the Six of its suit. Only single "
        "cards move. An empty pile can be filled only from the waste. A pile holds at most "
        "thirteen cards.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. When the stock is empty you may turn the "
        "waste over once; the cards come again in the same order.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Busy Aces"] = [
    ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
    (
        "Layout",
        "Two packs. Twelve tableau piles of one card each lie in two rows, with eight "
        "foundations above them. The rest is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace by default) and is "
        "built up in suit to the rank below it: Ace to King.",
    ),
    (
        "Tableau",
        "Only the top card of a pile shows. Build down in suit, one card at a time; a King "
        "may go on an Ace. An empty pile takes any card. A pile holds at most thirteen "
        "cards.",
    ),
    (
        "Stock",
        "Click the stock to turn one card (or up to three, as the settings say) onto the "
        "waste. By default the stock goes through once; the settings allow recycles.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Four Seasons"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Five tableau cards form a cross in the middle of the table, with a foundation in "
        "each corner of the cross. The rest of the pack is the stock, with the waste beside "
        "it.",
    ),
    (
        "Foundations",
        "By default the first card after the cross goes to the top-left foundation and sets "
        "the starting rank; the other three take the cards of that rank. Build up in suit. "
        + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down by one rank in any suit; a King may go on an Ace. Only single cards "
        "move, and only the top card of a pile shows. An empty pile takes any card.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Click the "
        "empty stock to turn the waste over again, as often as the recycles setting allows "
        "(two at first).",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Rouge Et Noir"] = [
    ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
    (
        "Layout",
        "Two packs. Eight foundations lie along the top, with the eight Aces already on "
        "them by default. Below them are eight tableau piles of one card each. The rest is "
        "the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Build up in suit from the starting rank (Ace by default) to the rank below it.",
    ),
    (
        "Tableau",
        "Build down in alternating colours, red on black and black on red; ranks go round, "
        "so a King may go on an Ace. Only single cards move. An empty pile takes any card; "
        "a pile holds at most thirteen cards.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste (the settings allow up to three). When the "
        "stock is empty you may turn the waste over once by default.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 0.9 with the foundations filled in (the default), by "
        "1.1 with two cards turned and by 1.2 with three.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Simplicity"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Twelve tableau piles of one card each lie in two rows, with two foundations at "
        "each side. The rest of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "By default the first card after the tableau goes to a foundation and sets the "
        "starting rank. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Only the top card of a pile shows. Build down in alternating colours, one card at "
        "a time; a King may go on an Ace. An empty pile takes any card; a pile holds at most "
        "thirteen cards.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Click the "
        "empty stock to turn the waste over again, as often as the recycles setting allows; "
        "the cards then come in the order they first came.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

# The sixty games in the order of their game ids; each needs an entry in GAMES.
GAME_ORDER = [
    "Accordion", "Aces Up", "Agnes", "Auld Lang Syne", "Baroness", "Beleaguered Castle",
    "Betrothal", "Block Solitaire", "Busy Aces", "Calculation", "Canfield", "Chameleon",
    "Chessboard", "Citadel", "Cribbage Solitaire I", "Cribbage Solitaire II", "Decade",
    "Emperor", "Fortress", "Fortune's Favor", "Forty Thieves", "Four Kings", "Four Seasons",
    "Gate", "Golf", "Idiot's Delight", "Indian", "Joker Canfield", "Joker Klondike",
    "King Albert", "Klondike", "Limited", "Lucas", "Maria", "Midshipman", "Monte Carlo",
    "Nestor", "Number Ten", "Octave", "Poker Solitaire", "Prince Albert", "Puss In Corner",
    "Pyramid I", "Pyramid II", "Quadrille", "Rank and File", "Rouge Et Noir", "Scorpion",
    "Selective Canfield", "Simple Addition", "Simplicity", "Sir Tommy", "Spider",
    "Spiderette", "Storehouse", "Streets and Alleys", "Take Fourteen", "Thumb and Pouch",
    "Whitehead", "Will o' the Wisp",
]
