/**
 * @fileoverview The names the program's JS shares with its page (web/page/index.html), the host
 * page and the browser tests. The minifier renames every property it is not told of; these it
 * keeps, so both sides still meet on them.
 * @externs
 */

/** The page's bridge object, window.pixelDetective, as the program reads and fills it. */
/** @record */
function PageBridge() {}
/** @type {string} */ PageBridge.prototype.scene;
/** @type {number} */ PageBridge.prototype.frames;
/** @type {!DataFolderState} */ PageBridge.prototype.storage;
/** @type {!PageTextEntry} */ PageBridge.prototype.textEntry;

/** @type {!PageBridge} */
Window.prototype.pixelDetective;

/** The browser storage behind the data folder, which the tests watch. */
/** @record */
function DataFolderState() {}
/** @type {boolean} */ DataFolderState.prototype.loaded;
/** @type {boolean} */ DataFolderState.prototype.writable;
/** @type {boolean} */ DataFolderState.prototype.syncing;
/** @type {boolean} */ DataFolderState.prototype.again;
/** @type {number} */ DataFolderState.prototype.flushes;
/** @type {string} */ DataFolderState.prototype.error;

/** The page's text input that lies over a game text field. */
/** @record */
function PageTextEntry() {}
PageTextEntry.prototype.show = function(request) {};
PageTextEntry.prototype.update = function(request) {};
PageTextEntry.prototype.hide = function() {};
/** @return {!TextEntryEdit} */
PageTextEntry.prototype.take = function() {};
PageTextEntry.prototype.offer = function(requests) {};

/** What the player did in that input since the last look: how the typing ended, and the text. */
/** @record */
function TextEntryEdit() {}
/** @type {string} */ TextEntryEdit.prototype.end;
/** @type {(string|undefined)} */ TextEntryEdit.prototype.text;

/** What the game asks of that input: the field's kind, text and place. */
/** @record */
function TextEntryRequest() {}
/** @type {string} */ TextEntryRequest.prototype.kind;
/** @type {string} */ TextEntryRequest.prototype.autofill;
/** @type {string} */ TextEntryRequest.prototype.text;
/** @type {number} */ TextEntryRequest.prototype.limit;
/** @type {{x: number, y: number, width: number, height: number}} */ TextEntryRequest.prototype.rect;
/** @type {number} */ TextEntryRequest.prototype.fontPixels;

/** What the page and the program keep on Module between them. */
/** @record */
function SharedModule() {}
/** @type {!Array<!Array<string>>} */ SharedModule.prototype.pdInbox;
/** @type {?TextEntryRequest} */ SharedModule.prototype.pdEntryRequest;
/** @type {string} */ SharedModule.prototype.pdEntryText;
/** @type {!Array<!TextEntryRequest>} */ SharedModule.prototype.pdEntryOffer;
/** SDL's sound state, where the page finds the audio context to resume on a tap. */
SharedModule.prototype.SDL2;

/** @record */
function SdlSound() {}
/** @type {!AudioContext} */ SdlSound.prototype.audioContext;
SdlSound.prototype.audio;
SdlSound.prototype.scriptProcessorNode;
