// The page around the WebAssembly viewer: it draws what the shell tells it
// and hands the user's actions to the shell. Every text that comes from a
// file or from the shell goes into the page as text (textContent), never as
// markup; the page's policy forbids the markup sinks outright.
"use strict";

(() => {
  const MAX_FILE = 65536;  // a longer file is refused by the shell; one byte more tells it so
  const $ = (id) => document.getElementById(id);

  // How long a linked file may take to arrive before the page gives up on it.
  const FETCH_SECONDS = window.quarnelFetchSeconds || 20;

  let module = null;
  let busy = false;  // a call into the shell is running (a dialog of it may be open)
  // The file handed over last, whole, as the browser keeps it: a recording is read from it a slice at a time.
  let heldFile = null;

  // After a command the keyboard works on the listing again: arrows, Ctrl+A and Ctrl+C reach the
  // list, unless a dialog is open or the command went to the find bar.
  function focusList() {
    if (document.querySelector("dialog[open]") || document.activeElement?.closest("#find-bar")) return;
    if (!$("window").hidden) list.element.focus({preventScroll: true});
  }

  // Calls into the shell. The shell is never entered twice: a dialog it opened
  // makes the rest of the page inert, and what arrives meanwhile is dropped.
  async function callShell(name, types = [], args = []) {
    if (!module || busy) return;
    busy = true;
    const called = module;
    try {
      await called.ccall(name, null, types, args, {async: true});
    } catch (error) {
      busy = false;
      await fault(error);
      return;
    } finally {
      busy = false;
    }
    document.title = module.UTF8ToString(module._quarnel_window_title());
    menuBar.refreshRecent();
    focusList();
  }
  function callShellNow(name, types = [], args = []) {
    if (!module || busy) return undefined;
    try {
      return module.ccall(name, "number", types, args);
    } catch (error) {
      setTimeout(() => fault(error), 0);
      return undefined;
    }
  }

  // A fault inside the module (a trap, an abort): its state cannot be trusted any more. The user
  // is told, and the page starts a fresh module, as a reload would, without a file.
  let faulting = false;
  async function fault(error) {
    if (faulting) return;
    faulting = true;
    module = null;
    document.querySelectorAll("dialog[open]").forEach((dialog) => {
      dialog.close();
      dialog.remove();
    });
    contextMenu.hide();
    await showMessage("Im Programm ist ein Fehler aufgetreten"
        + `${error && error.message ? ` (${error.message})` : ""}.\n`
        + "Quarnel beginnt von vorn; die Datei l\u00E4sst sich neu \u00F6ffnen.", "Quarnel", 0);
    faulting = false;
    await startModule("");
  }

  // Hands a file's bytes to the shell's store. It may run while the shell waits for the open
  // dialog, so it calls the export itself: ccall would take the waiting call's place.
  function putFile(exported, name, bytes, size) {
    const text = page.newText(name);
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    module[`_${exported}`](text, at, bytes.length, size);
    module._free(at);
    module._free(text);
  }

  // A file of the user's, read no further than the shell needs to refuse it as too long.
  async function readUserFile(file) {
    const bytes = new Uint8Array(await file.slice(0, MAX_FILE + 1).arrayBuffer());
    heldFile = file;
    return {bytes, size: file.size};
  }

  // A cassette recording (a WAV file) may be far longer than any file shown: the shell reads it in slices.
  const isRecording = (bytes) => bytes.length >= 12 &&
      String.fromCharCode(...bytes.subarray(0, 4)) === "RIFF" && String.fromCharCode(...bytes.subarray(8, 12)) === "WAVE";

  // ---- the list: only the rows in sight are in the page ----
  const list = {
    count: 0,
    selected: -1,      // the current line, the shell's selected line
    marked: new Set(),  // the rows chosen for copying: the current one, or a range and Ctrl clicks
    anchor: -1,
    rowHeight: 16,
    pool: [],
    element: null,
    rows: null,

    init() {
      this.element = $("list");
      this.rows = $("rows");
      const probe = document.createElement("div");
      probe.className = "row";
      probe.textContent = "0";
      this.rows.append(probe);
      this.rowHeight = probe.getBoundingClientRect().height || 16;
      probe.remove();
      this.element.addEventListener("scroll", () => this.render());
      window.addEventListener("resize", () => this.render());
      this.element.addEventListener("mousedown", (event) => this.onMouseDown(event));
      this.element.addEventListener("keydown", (event) => this.onKey(event));
      // A double click follows the address the line names, or opens a recording's file.
      this.element.addEventListener("dblclick", (event) => {
        const row = event.target.closest(".row");
        if (row && !busy) callShell("quarnel_activate", ["number"], [Number(row.dataset.index)]);
      });
    },

    show(count, selected) {
      this.count = count;
      this.selected = selected;
      this.anchor = selected;
      this.marked = new Set(selected >= 0 ? [selected] : []);
      this.rows.style.height = `${count * this.rowHeight}px`;
      this.element.scrollTop = 0;
      this.render();
    },

    // The same lines in other characters: the scroll position and the marked rows stay.
    redraw(count, selected) {
      this.count = count;
      this.selected = selected;
      this.marked = new Set([...this.marked].filter((index) => index < count));
      if (this.marked.size === 0 && selected >= 0) this.marked.add(selected);
      if (this.anchor >= count) this.anchor = selected;
      const top = this.element.scrollTop;
      this.rows.style.height = `${count * this.rowHeight}px`;
      this.element.scrollTop = top;
      this.render();
    },

    lineAt(index) { return module.UTF8ToString(module._quarnel_line(index)); },

    render() {
      const first = Math.floor(this.element.scrollTop / this.rowHeight);
      const visible = Math.ceil(this.element.clientHeight / this.rowHeight) + 1;
      const last = Math.min(this.count, first + visible);
      let used = 0;
      for (let index = first; index < last; index++, used++) {
        let row = this.pool[used];
        if (!row) {
          row = document.createElement("div");
          row.className = "row";
          row.setAttribute("role", "option");
          this.pool.push(row);
          this.rows.append(row);
        }
        row.hidden = false;
        row.dataset.index = String(index);
        // A screen reader names the row's place in the whole listing, not among the rows in sight.
        row.id = `line-${index}`;
        row.setAttribute("aria-posinset", String(index + 1));
        row.setAttribute("aria-setsize", String(this.count));
        row.style.top = `${index * this.rowHeight}px`;
        // A line feed, a carriage return or DEL of the file stays on its row, as a visible sign.
        row.textContent = module.UTF8ToString(module._quarnel_shown_line(index));
        row.classList.toggle("selected", this.marked.has(index));
        row.classList.toggle("current", index === this.selected && this.marked.size > 1);
        row.setAttribute("aria-selected", this.marked.has(index) ? "true" : "false");
      }
      for (; used < this.pool.length; used++) {
        this.pool[used].hidden = true;
        this.pool[used].removeAttribute("id");
      }
      // The current line is the one a screen reader announces.
      if (this.selected >= 0 && this.selected >= first && this.selected < last) {
        this.element.setAttribute("aria-activedescendant", `line-${this.selected}`);
      } else {
        this.element.removeAttribute("aria-activedescendant");
      }
      // The column header names the columns of the rows in sight, so it moves sideways with them.
      $("field-1025").style.textIndent = `${-this.element.scrollLeft}px`;
    },

    // Makes index the current line; how = "only" (a plain click), "range" (Shift) or "toggle" (Ctrl).
    // The shell hears of it unless it chose the line itself (report false).
    select(index, reveal, how = "only", report = true) {
      if (index < 0 || index >= this.count) return;
      if (how === "range" && this.anchor >= 0) {
        this.marked = new Set();
        for (let i = Math.min(this.anchor, index); i <= Math.max(this.anchor, index); i++) this.marked.add(i);
      } else if (how === "toggle") {
        if (this.marked.has(index) && this.marked.size > 1) this.marked.delete(index);
        else this.marked.add(index);
        this.anchor = index;
      } else {
        this.marked = new Set([index]);
        this.anchor = index;
      }
      this.selected = index;
      if (report) callShellNow("quarnel_select_line", ["number"], [index]);
      if (reveal) {
        const top = index * this.rowHeight;
        if (top < this.element.scrollTop) this.element.scrollTop = top;
        const bottom = top + this.rowHeight - this.element.clientHeight;
        if (bottom > this.element.scrollTop) this.element.scrollTop = bottom;
      }
      this.render();
    },

    onMouseDown(event) {
      if (busy) return;
      // The right button builds the context menu; it leaves the selection as it was, as the list box does.
      if (event.button === 2) {
        callShellNow("quarnel_right_button_down");
        return;
      }
      if (event.button !== 0) return;
      const row = event.target.closest(".row");
      if (!row) return;
      const how = event.shiftKey ? "range" : event.ctrlKey || event.metaKey ? "toggle" : "only";
      this.select(Number(row.dataset.index), false, how);
    },

    onKey(event) {
      if (busy || this.count === 0) return;
      const page = Math.max(1, Math.floor(this.element.clientHeight / this.rowHeight) - 1);
      const moves = {ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page};
      let target;
      if (event.key in moves) target = Math.max(0, this.selected) + moves[event.key];
      else if (event.key === "Home") target = 0;
      else if (event.key === "End") target = this.count - 1;
      else if (event.key === "Enter" && this.selected >= 0) {
        event.preventDefault();
        callShell("quarnel_activate", ["number"], [this.selected]);
        return;
      } else return;
      event.preventDefault();
      this.select(Math.min(this.count - 1, Math.max(0, target)), true, event.shiftKey ? "range" : "only");
    },

    selectAll() {
      if (this.count === 0) return;
      this.marked = new Set();
      for (let i = 0; i < this.count; i++) this.marked.add(i);
      this.render();
    },

    colours(text, background) {
      const css = (ref) => `rgb(${ref & 0xFF}, ${(ref >> 8) & 0xFF}, ${(ref >> 16) & 0xFF})`;
      this.element.style.color = css(text);
      this.element.style.backgroundColor = css(background);
    },
  };

  // ---- copying: the shell's text for Ctrl+C, the context menu's "Kopieren" and the browser's own copy ----
  const copier = {
    event: null,    // the copy event the browser is asking about, while the shell gives the text
    pending: null,  // the shell's text, while the page asks the browser to copy it
    put(text) {
      if (this.event) {
        this.event.clipboardData.setData("text/plain", text);
        this.event.preventDefault();
        return;
      }
      this.pending = text;
      document.execCommand("copy");
      this.pending = null;
    },
    onCopy(event) {
      if (this.pending !== null) {
        event.clipboardData.setData("text/plain", this.pending);
        event.preventDefault();
        return;
      }
      // The browser's own copy (its menu) in the list copies the lines the shell gives.
      if (busy || document.activeElement !== list.element) return;
      this.event = event;
      try {
        callShellNow("quarnel_command", ["number", "number"], [COMMAND.copy, 0]);
      } finally {
        this.event = null;
      }
    },
  };

  // ---- the find bar: Ctrl+F, F3 and Shift+F3 ----
  const finder = {
    open() {
      $("find-bar").hidden = false;
      $("find-text").focus();
      $("find-text").select();
      list.render();
    },
    close() {
      $("find-bar").hidden = true;
      list.element.focus();
      list.render();
    },
    // The shell searches and decides whether the current line counts: for a new text or case rule
    // it does, for the next and previous hits not.
    run(backward) {
      callShell("quarnel_command", ["number", "number"], [backward ? COMMAND.findPrevious : COMMAND.findNext, 0]);
    },
    // What the shell reads: "1" or "0" for shown, for the case and for the Hex switch, then the text.
    read() {
      const on = (id) => ($(id).checked ? 1 : 0);
      return `${$("find-bar").hidden ? 0 : 1}${on("find-case")}${on("find-hex")}${$("find-text").value}`;
    },
    init() {
      $("find-text").addEventListener("input", () => this.run(false));
      $("find-case").addEventListener("change", () => this.run(false));
      $("find-hex").addEventListener("change", () => this.run(false));
      $("find-next").addEventListener("click", () => this.run(false));
      $("find-previous").addEventListener("click", () => this.run(true));
      $("find-close").addEventListener("click", () => this.close());
      $("find-text").addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          this.run(event.shiftKey);
        } else if (event.key === "Escape") {
          event.preventDefault();
          this.close();
        }
      });
    },
  };

  // The desktop commands the shell carries out for the page (see shell/commands.h).
  const COMMAND = {copy: 3001, selectAll: 3002, find: 3003, findNext: 3004, findPrevious: 3005, goToAddress: 3006,
                   goBack: 3021, goForward: 3022, startAddress: 3023};
  const BUTTON_KEYS = {1004: "Strg+O", 1007: "Strg+S", 1003: "Strg+P"};
  // The Linux viewer's keys for the buttons and the info box (Ctrl+Q stays the browser's own).
  const KEY_COMMANDS = {"ctrl+o": [1004, 1], "ctrl+s": [1007, 1], "ctrl+p": [1003, 1], "F1": [999, 0]};

  function onKey(event) {
    if (busy || !module || document.querySelector("dialog[open]")) return;
    if (contextMenu.open) {
      if (contextMenu.onKey(event)) return;
      contextMenu.hide();
    }
    if (menuBar.onKey(event)) {
      event.preventDefault();
      return;
    }
    const control = event.ctrlKey || event.metaKey;
    const name = control ? `ctrl+${event.key.toLowerCase()}` : event.key;
    if (name in KEY_COMMANDS && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], KEY_COMMANDS[name]);
    } else if (name === "ctrl+g" && event.shiftKey) {
      // The view's address box; Ctrl+G goes to an address.
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], [COMMAND.startAddress, 0]);
    } else if (name === "ctrl+g") {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], [COMMAND.goToAddress, 0]);
    } else if (event.altKey && (event.key === "ArrowLeft" || event.key === "ArrowRight")) {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"],
                [event.key === "ArrowLeft" ? COMMAND.goBack : COMMAND.goForward, 0]);
    } else if (control && event.key.toLowerCase() === "f") {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], [COMMAND.find, 0]);
    } else if (event.key === "F3") {
      event.preventDefault();
      finder.run(event.shiftKey);
    } else if (control && event.key.toLowerCase() === "c" && document.activeElement === list.element) {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], [COMMAND.copy, 0]);
    } else if (control && event.key.toLowerCase() === "a" && document.activeElement === list.element) {
      event.preventDefault();
      callShell("quarnel_command", ["number", "number"], [COMMAND.selectAll, 0]);
    }
  }

  // ---- dialogs ----
  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // A button text with its "&" letter underlined, built as text nodes; "&&" shows one "&".
  function labelled(text) {
    const button = element("button");
    button.type = "button";
    let plain = "";
    let marked = false;
    for (let i = 0; i < text.length; i++) {
      if (text[i] !== "&" || i + 1 >= text.length) {
        plain += text[i];
      } else if (text[i + 1] === "&") {
        plain += "&";
        i++;
      } else if (!marked) {
        button.append(plain, element("u", "", text[i + 1]));
        plain = "";
        marked = true;
        i++;
      } else {
        plain += text[i + 1];
        i++;
      }
    }
    button.append(plain);
    return button;
  }

  // A modal dialog with a caption bar; resolves with whatever finish() is given.
  // A dialog's caption names it for a screen reader.
  let dialogs = 0;
  function captioned(dialog, caption) {
    const title = element("div", "caption", caption);
    title.id = `dialog-caption-${++dialogs}`;
    dialog.setAttribute("aria-labelledby", title.id);
    dialog.append(title);
  }

  function openDialog(caption, className, build) {
    return new Promise((resolve) => {
      const dialog = element("dialog", `box ${className}`);
      captioned(dialog, caption);
      const body = element("div", "body");
      dialog.append(body);
      const finish = (answer) => {
        dialog.close();
        dialog.remove();
        resolve(answer);
      };
      const onCancel = build(body, finish, dialog);
      dialog.addEventListener("cancel", (event) => {
        event.preventDefault();  // Esc ends a box only where the box says so
        if (onCancel) onCancel();
      });
      document.body.append(dialog);
      dialog.showModal();
      const first = dialog.querySelector("[autofocus]") || dialog.querySelector("input, button");
      if (first) first.focus();
    });
  }

  function showMessage(text, caption, buttons) {
    return openDialog(caption, "message", (body, finish) => {
      // CR LF, CR alone and LF alone each end a line, as in the system's boxes.
      const shown = element("div", "text", text.replace(/\r\n|\r/g, "\n"));
      shown.id = `dialog-text-${dialogs}`;
      body.parentElement?.setAttribute("aria-describedby", shown.id);
      body.append(shown);
      const row = element("div", "actions");
      body.append(row);
      if (buttons === 1) {
        const yes = labelled("&Ja");
        const no = labelled("&Nein");
        yes.addEventListener("click", () => finish(1));
        no.addEventListener("click", () => finish(2));
        yes.autofocus = true;
        row.append(yes, no);
        return null;  // a Yes/No box does not end on Esc
      }
      const ok = labelled("OK");
      ok.autofocus = true;
      ok.addEventListener("click", () => finish(0));
      row.append(ok);
      return () => finish(0);
    });
  }

  function filterRows(filters) {
    return filters.split("\n").filter((row) => row).map((row) => {
      const [description, pattern] = row.split("\t");
      return {description, pattern};
    });
  }

  // "*.BIN;*.ASM" as the file input's accept list; "*.*" accepts everything.
  function acceptList(pattern) {
    const parts = pattern.split(";").map((part) => part.trim().replace(/^\*/, ""));
    return parts.includes(".*") ? "" : parts.join(",");
  }

  // The chosen file of the open dialog goes into the shell's store; its path is the answer.
  async function storeFile(file) {
    const {bytes, size} = await readUserFile(file);
    putFile("quarnel_put_file", file.name, bytes, size);
    return `/${file.name}`;
  }

  // The open dialog: the browser's file picker inside a box of the viewer's, which a
  // dropped file also answers. takeFile turns the chosen file into the answer.
  function chooseOpenFile(title, filters, takeFile = storeFile) {
    return openDialog(title, "open-file", (body, finish, dialog) => {
      const kinds = filterRows(filters);
      const select = element("select", "filter");
      select.setAttribute("aria-label", "Dateityp");
      kinds.forEach((kind, index) => {
        const option = element("option", "", kind.description);
        option.value = String(index);
        select.append(option);
      });
      const input = element("input", "file");
      input.type = "file";
      input.accept = kinds.length ? acceptList(kinds[0].pattern) : "";
      select.addEventListener("change", () => { input.accept = acceptList(kinds[Number(select.value)].pattern); });
      const take = async (file) => {
        if (!file) return;
        finish(await takeFile(file));
      };
      input.addEventListener("change", () => take(input.files[0]));
      dialog.addEventListener("dragover", (event) => event.preventDefault());
      dialog.addEventListener("drop", (event) => {
        event.preventDefault();
        if (event.dataTransfer.files.length === 1) take(event.dataTransfer.files[0]);
      });
      const cancel = labelled("Abbrechen");
      cancel.addEventListener("click", () => finish(""));
      const row = element("div", "actions");
      row.append(cancel);
      body.append(input, select, row);
      input.autofocus = true;
      return () => finish("");
    });
  }

  // "Steuerdatei laden…", beside the download "Steuerdatei sichern unter…": a steering file (or a
  // z80dasm block or symbol file) of the user's disk steers the file shown at once; the browser
  // keeps it for that file. A steering file dropped on the page does the same.
  const LOAD_STEERING_COMMAND = 1016;
  async function takeSteeringFile(file) {
    const text = await file.text();
    await callShell("quarnel_put_steering", ["string", "string"], [file.name, text]);
  }
  async function loadSteering() {
    if (busy || !module) return;
    const file = await chooseOpenFile("Steuerdatei laden",
        "Steuerdateien (*.steuer)\t*.steuer\nAlle Dateien (*.*)\t*.*\n", async (chosen) => chosen);
    if (file) await takeSteeringFile(file);
  }

  function chooseSaveFile(title, filters, proposed) {
    return openDialog(title, "save-file", (body, finish) => {
      const name = element("input", "name");
      name.type = "text";
      name.value = proposed;
      name.setAttribute("aria-label", "Dateiname");
      const kind = element("div", "filter", filterRows(filters).map((row) => row.description).join(", "));
      const save = labelled("&Speichern");
      const cancel = labelled("Abbrechen");
      save.addEventListener("click", () => finish(name.value));
      cancel.addEventListener("click", () => finish(""));
      name.addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          finish(name.value);
        }
      });
      const row = element("div", "actions");
      row.append(save, cancel);
      body.append(name, kind, row);
      name.autofocus = true;
      return () => finish("");
    });
  }

  // The address box "INPUTBOX": the shell decides each step, the page only draws it.
  const addressBox = {
    dialog: null,
    field: null,
    waiting: null,

    open(caption, preset, maxLength, upperCase) {
      const dialog = element("dialog", "box address");
      captioned(dialog, caption);
      const field = element("input", "entry");
      field.type = "text";
      field.maxLength = maxLength;
      field.value = preset;
      field.spellcheck = false;
      field.autocomplete = "off";
      field.setAttribute("aria-label", "Adresse");
      if (upperCase) {
        field.addEventListener("input", () => {
          const at = field.selectionStart;
          field.value = field.value.toUpperCase();
          field.setSelectionRange(at, at);
        });
      }
      const ok = labelled("&OK");
      ok.className = "ok";
      const cancel = labelled("&abbrechen");
      cancel.className = "cancel";
      ok.addEventListener("click", () => this.answer(`1${field.value}`));
      cancel.addEventListener("click", () => this.answer("0"));
      field.addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          this.answer(`1${field.value}`);
        }
      });
      // Esc and F1 do nothing.
      dialog.addEventListener("cancel", (event) => event.preventDefault());
      dialog.addEventListener("keydown", (event) => { if (event.key === "F1") event.preventDefault(); });
      const row = element("div", "actions");
      row.append(ok, cancel);
      const body = element("div", "body");
      body.append(field, row);
      dialog.append(body);
      document.body.append(dialog);
      dialog.showModal();
      field.focus();
      field.select();
      this.dialog = dialog;
      this.field = field;
    },
    answer(text) {
      const waiting = this.waiting;
      this.waiting = null;
      if (waiting) waiting(text);
    },
    event() { return new Promise((resolve) => { this.waiting = resolve; }); },
    selectEntry() {
      this.field.focus();
      this.field.select();
    },
    close() {
      this.dialog.close();
      this.dialog.remove();
      this.dialog = this.field = null;
    },
  };

  // ---- the context menu ----
  const ROLES = {A: "menuitem", C: "menuitemradio", S: "menuitemcheckbox"};
  const contextMenu = {
    open: false,
    show(rows, x, y) {
      const menu = $("context-menu");
      menu.replaceChildren();
      for (const row of rows.split("\n").filter((r) => r)) {
        const [id, checked, kind, text] = row.split("\t");
        if (id === "0") {
          menu.append(element("hr"));
          continue;
        }
        const item = element("button", "item", text);
        item.type = "button";
        item.tabIndex = -1;
        item.dataset.id = id;
        // An action is a plain menu item; a choice and a switch say whether they are in force.
        item.setAttribute("role", ROLES[kind] || "menuitem");
        item.classList.toggle("checked", checked === "1");
        if (kind === "C" || kind === "S") item.setAttribute("aria-checked", checked === "1" ? "true" : "false");
        item.addEventListener("click", () => {
          this.hide();
          // The shell hears of the choice only after the menu call has returned.
          setTimeout(() => callShell("quarnel_command", ["number", "number"], [Number(id), 0]), 0);
        });
        menu.append(item);
      }
      menu.hidden = false;
      // At the pointer, as the desktop's menus open, one pixel off so that the point itself stays
      // free for the next click, and kept inside the window.
      menu.style.left = `${Math.max(0, Math.min(Math.floor(x) + 1, window.innerWidth - menu.offsetWidth))}px`;
      menu.style.top = `${Math.max(0, Math.min(Math.floor(y) + 1, window.innerHeight - menu.offsetHeight))}px`;
      this.open = true;
      this.items()[0]?.focus();
    },
    hide() {
      if (!this.open) return;
      $("context-menu").hidden = true;
      this.open = false;
      if (document.activeElement === document.body || document.activeElement?.closest("#context-menu")) focusList();
    },
    items() { return [...$("context-menu").querySelectorAll(".item")]; },
    // The arrow keys move from item to item, Home and End to the first and last, Esc closes the
    // menu; Enter and the space bar choose, as on any button.
    onKey(event) {
      const items = this.items();
      const at = items.indexOf(document.activeElement);
      const moves = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1};
      if (event.key in moves) {
        items[(moves[event.key] + items.length) % items.length]?.focus();
      } else if (event.key === "Escape" || event.key === "Tab") {
        this.hide();
      } else {
        return false;
      }
      event.preventDefault();
      return true;
    },
    init() {
      // The menu's keys stay in the menu; Enter and the space bar go on to the item's own click.
      $("context-menu").addEventListener("keydown", (event) => {
        this.onKey(event);
        event.stopPropagation();
      });
    },
  };

  // ---- the menu bar ----
  const menuBar = {
    // The rows of menu 200 as the shell gives them (see quarnel_menu_rows).
    build(rows) {
      const bar = $("menubar");
      const open = [bar];  // the bar, then each drop-down being filled
      for (const row of rows.split("\n").filter((r) => r)) {
        const [kind, id, text, checkable] = row.split("\t");
        const into = open[open.length - 1];
        const onBar = open.length === 1;
        if (kind === "P") {
          const menu = element("div", onBar ? "menu" : "menu sub");
          const title = labelled(text);
          title.className = onBar ? "bar-item popup" : "item popup";
          title.setAttribute("role", "menuitem");
          title.setAttribute("aria-haspopup", "true");
          const dropdown = element("div", "dropdown");
          dropdown.setAttribute("role", "menu");
          menu.append(title, dropdown);
          into.append(menu);
          open.push(dropdown);
        } else if (kind === "E") {
          open.pop();
        } else if (kind === "S") {
          const separator = onBar ? element("span", "bar-separator", "|") : element("hr");
          // The bar's "|" is a picture of a gap, not a word to read.
          if (onBar) separator.setAttribute("aria-hidden", "true");
          else separator.setAttribute("role", "separator");
          into.append(separator);
        } else {
          const item = labelled(text);
          item.className = onBar ? "bar-item" : "item";
          item.dataset.id = id;
          item.setAttribute("role", checkable === "1" ? "menuitemcheckbox" : "menuitem");
          into.append(item);
        }
      }
    },

    // "Zuletzt geöffnet" in the Datei drop-down before "B&eenden", as the Linux viewer has it; its
    // entries are the files of this site the page was linked to.
    addRecent() {
      const quit = document.querySelector("#menubar [data-id='1000']");
      if (!quit) return;
      const menu = element("div", "menu sub recent");
      const title = labelled(module.UTF8ToString(module._quarnel_recent_rows()).split("\n")[0]);
      title.className = "item popup";
      title.setAttribute("role", "menuitem");
      title.setAttribute("aria-haspopup", "true");
      const dropdown = element("div", "dropdown");
      dropdown.setAttribute("role", "menu");
      menu.append(title, dropdown);
      quit.before(menu, element("hr"));
      this.refreshRecent();
    },
    refreshRecent() {
      const menu = document.querySelector("#menubar .menu.recent");
      if (!menu || !module || busy) return;
      const [, ...rows] = module.UTF8ToString(module._quarnel_recent_rows()).split("\n").filter((r) => r);
      const dropdown = menu.querySelector(".dropdown");
      dropdown.replaceChildren();
      rows.forEach((row, index) => {
        const [text, link] = row.split("\t");
        const item = labelled(text);
        item.className = "item";
        item.dataset.recent = String(index);
        item.dataset.link = link;
        dropdown.append(item);
      });
      menu.querySelector(".popup").disabled = rows.length === 0;
    },

    init() {
      const bar = $("menubar");
      bar.addEventListener("click", (event) => {
        const target = event.target.closest("button");
        if (!target || target.disabled) return;
        if (target.dataset.recent !== undefined) {
          this.closeAll();
          openRecent(Number(target.dataset.recent), target.dataset.link);
          return;
        }
        if (target.classList.contains("popup")) {
          const menu = target.parentElement;
          // A drop-down of the bar opens and closes with its title; one inside it just opens.
          if (menu.classList.contains("sub")) {
            this.openMenu(menu);
            return;
          }
          const opening = !menu.classList.contains("open");
          this.closeAll();
          this.refreshRecent();
          if (opening) this.openMenu(menu);
          return;
        }
        this.closeAll();
        const id = Number(target.dataset.id);
        if (id === LOAD_STEERING_COMMAND) {
          loadSteering();
        } else if (id) {
          callShell("quarnel_command", ["number", "number"], [id, 0]);
        }
      });
      bar.addEventListener("mouseover", (event) => {
        const sub = event.target.closest(".menu.sub");
        if (sub && !sub.classList.contains("open")) this.openMenu(sub);
      });
      document.addEventListener("mousedown", (event) => {
        if (!event.target.closest("#menubar")) this.closeAll();
        if (!event.target.closest("#context-menu")) contextMenu.hide();
      });
    },
    closeAll() { document.querySelectorAll("#menubar .menu.open").forEach((menu) => menu.classList.remove("open")); },
    // Opens the drop-down and keeps it inside the window: one that would reach past the right
    // edge moves left, as far as the left edge allows (a narrow window shows the ones inside
    // a drop-down below their titles, see quarnel.css).
    openMenu(menu) {
      menu.classList.add("open");
      const dropdown = menu.querySelector(":scope > .dropdown");
      dropdown.style.left = "";
      const box = dropdown.getBoundingClientRect();
      const over = box.right - document.documentElement.clientWidth;
      if (over > 0) dropdown.style.left = `${dropdown.offsetLeft - Math.min(over, box.left)}px`;
    },

    // The keyboard: Alt with an underlined letter opens its drop-down; in an open one the arrow
    // keys move and open, Enter chooses, Esc closes.
    onKey(event) {
      const open = [...document.querySelectorAll("#menubar .menu.open")];
      if (event.altKey && !event.ctrlKey && event.key.length === 1) {
        const title = [...document.querySelectorAll("#menubar > .menu > .popup")]
            .find((popup) => popup.querySelector("u")?.textContent.toLowerCase() === event.key.toLowerCase());
        if (!title) return false;
        this.closeAll();
        this.openMenu(title.parentElement);
        this.focusItem(title.parentElement, 0);
        return true;
      }
      if (open.length === 0) return false;
      const menu = open[open.length - 1];
      const items = this.items(menu);
      const at = items.indexOf(document.activeElement);
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        const step = event.key === "ArrowDown" ? 1 : -1;
        this.focusItem(menu, (at + step + items.length) % items.length);
      } else if (event.key === "ArrowRight" && document.activeElement?.classList.contains("popup")) {
        const sub = document.activeElement.parentElement;
        this.openMenu(sub);
        this.focusItem(sub, 0);
      } else if (event.key === "ArrowLeft" && menu.classList.contains("sub")) {
        menu.classList.remove("open");
        menu.querySelector(".popup").focus();
      } else if (event.key === "Escape") {
        this.closeAll();
        list.element.focus();
      } else {
        return false;
      }
      return true;
    },
    items(menu) {
      return [...menu.querySelector(".dropdown").children].filter((node) => node.tagName === "BUTTON"
          || node.classList.contains("menu")).map((node) => (node.tagName === "BUTTON" ? node : node.firstChild))
          .filter((button) => !button.disabled);
    },
    focusItem(menu, index) {
      const items = this.items(menu);
      if (items[index]) items[index].focus();
    },
    item(id) { return document.querySelector(`#menubar [data-id="${id}"]`); },
  };

  // ---- printing: the shell's page layout, drawn onto pages for the browser's print ----
  const printer = {
    font: "",
    page: null,
    start(face, height, weight) {
      $("print-area").replaceChildren();
      this.font = `${weight >= 700 ? "bold " : ""}${height}px "${face}", "Liberation Mono", monospace`;
    },
    newPage(width, height) {
      this.page = element("div", "print-page");
      this.page.style.width = `${width}px`;
      this.page.style.height = `${height}px`;
      $("print-area").append(this.page);
    },
    text(x, y, text) {
      const span = element("span", "print-text", text);
      span.style.left = `${x}px`;
      span.style.top = `${y}px`;
      span.style.font = this.font;
      this.page.append(span);
    },
    line(x1, y1, x2, y2) {
      const rule = element("div", "print-rule");
      const width = Math.max(1, Math.abs(x2 - x1));
      const height = Math.max(1, Math.abs(y2 - y1));
      rule.style.left = `${Math.min(x1, x2)}px`;
      rule.style.top = `${Math.min(y1, y2)}px`;
      rule.style.width = `${width}px`;
      rule.style.height = `${height}px`;
      // Drawn as the border along its length, which fills it whole.
      if (width >= height) rule.style.borderTopWidth = `${height}px`;
      else rule.style.borderLeftWidth = `${width}px`;
      this.page.append(rule);
    },
    end() { setTimeout(() => window.print(), 0); },
  };

  // What the WebAssembly side calls (see page_bridge.cpp).
  const page = {
    setStatusText(field, text) {
      const node = $(`field-${field}`);
      if (node) node.textContent = text;
    },
    setCaption(text) {
      $("caption").textContent = text;
    },
    showListing(count, selected) { list.show(count, selected); },
    redrawListing(count, selected) { list.redraw(count, selected); },
    openFindBar() { finder.open(); },
    readFindBar() { return finder.read(); },
    setFindNote(text) { $("find-note").textContent = text; },
    selectedRows() { return [...list.marked]; },
    selectAllRows() { list.selectAll(); },
    putOnClipboard(text) { copier.put(text); },
    selectLine(index) {
      list.select(index, true, "only", false);  // the shell has selected it already
    },
    setLineAddress(text) { $("line-address").textContent = text; },
    // "Marke benennen…" and "Kommentar…": "1" and the text for OK, "0" when cancelled.
    askText(caption, prompt, preset) {
      return openDialog(caption, "ask-text", (body, finish) => {
        const label = element("label", "", prompt);
        const field = element("input");
        field.type = "text";
        field.value = preset;
        field.spellcheck = false;
        field.autofocus = true;
        label.append(field);
        body.append(label);
        const row = element("div", "actions");
        const ok = labelled("&OK");
        const cancel = labelled("&Abbrechen");
        ok.addEventListener("click", () => finish(`1${field.value}`));
        cancel.addEventListener("click", () => finish("0"));
        field.addEventListener("keydown", (event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            finish(`1${field.value}`);
          }
        });
        row.append(ok, cancel);
        body.append(row);
        setTimeout(() => field.select(), 0);
        return () => finish("0");
      });
    },
    enableMenuItem(id, enabled) {
      const item = menuBar.item(id);
      if (item) item.disabled = !enabled;
    },
    checkMenuItem(id, checked) {
      const item = menuBar.item(id);
      if (!item) return;
      item.classList.toggle("checked", checked);
      item.setAttribute("aria-checked", checked ? "true" : "false");
    },
    setListColours(text, background) { list.colours(text, background); },
    // The template's tooltip, and the key that presses the button, as German desktops name it.
    setTooltip(id, text) {
      const button = document.querySelector(`[data-button="${id}"]`);
      if (!button) return;
      const key = BUTTON_KEYS[id];
      button.title = key ? `${text} (${key})` : text;
      button.setAttribute("aria-label", text);
    },
    showMessage,
    chooseOpenFile,
    chooseSaveFile,
    showContextMenu(rows, x, y) { contextMenu.show(rows, x, y); },
    openAddressBox(caption, preset, maxLength, upperCase) { addressBox.open(caption, preset, maxLength, upperCase); },
    addressEvent() { return addressBox.event(); },
    selectAddressEntry() { addressBox.selectEntry(); },
    closeAddressBox() { addressBox.close(); },
    endDialog() {
      $("window").hidden = true;
      $("ended-text").textContent = `${$("caption").textContent}: beendet.`;
      $("ended").hidden = false;
    },
    // A slice of the file handed over last, into the module's memory; false when it is not all there.
    async readSlice(offset, into, size) {
      if (!heldFile || offset + size > heldFile.size) return false;
      const bytes = new Uint8Array(await heldFile.slice(offset, offset + size).arrayBuffer());
      if (bytes.length !== size) return false;
      module.HEAPU8.set(bytes, into);
      return true;
    },

    download(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
      const link = element("a");
      link.href = url;
      link.download = name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    },
    readStorage(key) {
      try {
        return window.localStorage.getItem(key);
      } catch {
        return null;
      }
    },
    writeStorage(key, text) {
      try {
        window.localStorage.setItem(key, text);
        return true;
      } catch {
        return false;
      }
    },
    newText(text) {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      module.stringToUTF8(text, at, size);
      return at;
    },
    printStart(face, height, weight) { printer.start(face, height, weight); },
    printPage(width, height) { printer.newPage(width, height); },
    printText(x, y, text) { printer.text(x, y, text); },
    printLine(x1, y1, x2, y2) { printer.line(x1, y1, x2, y2); },
    printEnd() { printer.end(); },
  };

  // Why a linked file did not come, as quarnel_put_linked_failure takes it.
  const NOT_FETCHED = {folder: 1, notFound: 2, noAnswer: 3, failed: 4};

  // A linked file of the page's own site; nothing is fetched from anywhere else. The bytes, or
  // why they did not come; while it takes, the list says that it is loading, and after
  // FETCH_SECONDS the page gives up.
  async function fetchLinkedFile(parameter) {
    // A "%" the parameter still holds is part of the name, not an escape.
    const url = new URL(parameter.replace(/%/g, "%25"), window.location.href);
    if (url.origin !== window.location.origin) return {why: NOT_FETCHED.failed};
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), FETCH_SECONDS * 1000);
    const loading = setTimeout(() => showLoading(url), 300);
    try {
      const response = await fetch(url, {mode: "same-origin", credentials: "same-origin", signal: abort.signal});
      // A folder's address, or one the server sent on to a folder's (its listing of names).
      if (new URL(response.url || url.href).pathname.endsWith("/")) return {why: NOT_FETCHED.folder};
      if (response.status === 404 || response.status === 410) return {why: NOT_FETCHED.notFound};
      if (!response.ok || !response.body) return {why: NOT_FETCHED.failed};
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      while (length <= MAX_FILE) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        length += value.length;
      }
      reader.cancel().catch(() => {});
      const bytes = new Uint8Array(Math.min(length, MAX_FILE + 1));
      let at = 0;
      for (const chunk of chunks) {
        const part = chunk.subarray(0, bytes.length - at);
        bytes.set(part, at);
        at += part.length;
        if (at === bytes.length) break;
      }
      heldFile = null;
      if (length > MAX_FILE && isRecording(bytes)) {
        // A recording is kept whole by the browser, as a blob, for the shell to read in slices.
        const whole = await fetch(url, {mode: "same-origin", credentials: "same-origin"});
        if (whole.ok) {
          heldFile = await whole.blob();
          length = heldFile.size;
        }
      }
      return {bytes, size: length};
    } catch {
      return {why: abort.signal.aborted ? NOT_FETCHED.noAnswer : NOT_FETCHED.failed};
    } finally {
      clearTimeout(timer);
      clearTimeout(loading);
      $("loading").hidden = true;
    }
  }

  function showLoading(url) {
    $("loading-text").textContent = `Datei wird geladen: ${decodeURIComponent(url.pathname.split("/").pop())} \u2026`;
    $("loading").hidden = false;
  }

  // The "?file=" parameter's file into the shell's store, or why it did not come: start-up then
  // reports it as the desktop viewers report a file they cannot open.
  async function putLinkedFile(parameter) {
    const fetched = await fetchLinkedFile(parameter);
    if (!module) return;
    if (fetched.bytes) {
      putFile("quarnel_put_linked_file", parameter, fetched.bytes, fetched.size);
      return;
    }
    const text = page.newText(parameter);
    module._quarnel_put_linked_failure(text, fetched.why);
    module._free(text);
  }

  // A recent file is fetched from the site again before the shell opens it; one that cannot be
  // fetched any more is left out of the store, and the shell reports it gone.
  async function openRecent(index, link) {
    if (busy || !module) return;
    busy = true;
    try {
      if (module.ccall("quarnel_file_parameter_allowed", "number", ["string"], [link])) {
        const fetched = await fetchLinkedFile(link);
        if (fetched.bytes) putFile("quarnel_put_linked_file", link, fetched.bytes, fetched.size);
      }
    } finally {
      busy = false;
    }
    await callShell("quarnel_open_recent", ["number"], [index]);
  }

  function wireWindow() {
    document.querySelectorAll("[data-button]").forEach((button) => {
      button.addEventListener("click", () =>
        callShell("quarnel_command", ["number", "number"], [Number(button.dataset.button), 1]));
    });
    // The context menu comes from the right button in the list; anywhere else it shows nothing.
    document.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      if (busy || event.target.closest("dialog")) return;
      if (contextMenu.open) contextMenu.hide();
      callShellNow("quarnel_context_menu_request", ["number", "number"], [event.clientX, event.clientY]);
    });
    // A file dropped on the window opens as with the open button, without its dialog; dropped
    // beside it, it does the same rather than the browser leaving the page for the file.
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", async (event) => {
      event.preventDefault();
      if (event.target.closest("dialog")) return;  // the open box takes its own drops
      if (busy || !event.dataTransfer || event.dataTransfer.files.length !== 1) return;
      const file = event.dataTransfer.files[0];
      // A steering file dropped on the page steers the file shown; the browser keeps it for that file.
      if (file.name.toLowerCase().endsWith(".steuer")) {
        await takeSteeringFile(file);
        return;
      }
      busy = true;
      let read;
      try {
        read = await readUserFile(file);
      } finally {
        busy = false;
      }
      putFile("quarnel_put_file", file.name, read.bytes, read.size);
      await callShell("quarnel_open_dropped", ["string"], [file.name]);
    });
    // Leaving or reloading the page closes the window: the preferences are written.
    window.addEventListener("pagehide", () => callShellNow("quarnel_close"));
    window.addEventListener("pageshow", (event) => { if (event.persisted) window.location.reload(); });
    $("restart").addEventListener("click", () => window.location.reload());
  }

  // A module of its own for this run of the viewer; the menu bar is built from its menu, and
  // start-up goes on with the linked file or, without one, the open box.
  async function startModule(parameter) {
    module = await window.createQuarnel({page});
    $("menubar").replaceChildren();
    menuBar.build(module.UTF8ToString(module._quarnel_menu_rows()));
    menuBar.addRecent();
    list.show(0, -1);
    document.body.dataset.loaded = "1";
    if (parameter && callShellNow("quarnel_file_parameter_allowed", ["string"], [parameter])) {
      await putLinkedFile(parameter);
    }
    await callShell("quarnel_start", ["string"], [parameter]);
    document.body.dataset.started = "1";
  }

  async function start() {
    list.init();
    menuBar.init();
    finder.init();
    contextMenu.init();
    document.addEventListener("keydown", onKey);
    document.addEventListener("copy", (event) => copier.onCopy(event));
    wireWindow();
    $("window").hidden = false;
    try {
      await startModule(new URLSearchParams(window.location.search).get("file") || "");
    } catch (error) {
      if (document.body.dataset.loaded === "1") {
        console.error(error);
        return;
      }
      // Opened as a file of the disk, or without WebAssembly: the page needs a web server.
      $("window").hidden = true;
      $("ended-text").textContent = "Quarnel konnte nicht geladen werden: die Seite braucht einen Webserver "
          + "und einen Browser mit WebAssembly.";
      $("restart").hidden = true;
      $("ended").hidden = false;
    }
  }

  // What the browser tests and the benchmark reach: the list's rows as the page holds them.
  window.quarnelPage = {
    get busy() { return busy; },
    get lineCount() { return list.count; },
    get selected() { return list.selected; },
    get marked() { return [...list.marked].sort((a, b) => a - b); },
    line: (index) => list.lineAt(index),
    // The module itself, for a test that makes it fail.
    get module() { return module; },
  };

  start();
})();
