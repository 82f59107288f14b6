// The page around the WebAssembly viewer: it draws what the shell tells it
// and hands the user's actions to the shell. Every text that comes from a
// file or from the shell goes into the page as text (textContent), never as
// markup; the page's policy forbids the markup sinks outright.
"use strict";

(() => {
  const MAX_FILE = 65536;  // a longer file is refused by the shell; one byte more tells it so
  const $ = (id) => document.getElementById(id);

  let module = null;
  let busy = false;  // a call into the shell is running (a dialog of it may be open)

  // Calls into the shell. The shell is never entered twice: a dialog it opened
  // makes the rest of the page inert, and what arrives meanwhile is dropped.
  async function callShell(name, types = [], args = []) {
    if (!module || busy) return;
    busy = true;
    try {
      await module.ccall(name, null, types, args, {async: true});
    } finally {
      busy = false;
      document.title = module.UTF8ToString(module._quarnel_window_title());
      menuBar.refreshRecent();
    }
  }
  function callShellNow(name, types = [], args = []) {
    if (!module || busy) return undefined;
    return module.ccall(name, "number", types, args);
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
    return {bytes, size: file.size};
  }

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
      // A double click follows the address the line names.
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
        row.style.top = `${index * this.rowHeight}px`;
        // A line feed or carriage return of the file stays on its row, as a visible sign.
        row.textContent = this.lineAt(index).replace(/[\n\r]/g, (c) => (c === "\n" ? "\u240A" : "\u240D"));
        row.classList.toggle("selected", this.marked.has(index));
        row.classList.toggle("current", index === this.selected && this.marked.size > 1);
        row.setAttribute("aria-selected", this.marked.has(index) ? "true" : "false");
      }
      for (; used < this.pool.length; used++) this.pool[used].hidden = true;
    },

    // Makes index the current line; how = "only" (a plain click), "range" (Shift) or "toggle" (Ctrl).
    select(index, reveal, how = "only") {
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
      callShellNow("quarnel_select_line", ["number"], [index]);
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
        const rows = [...this.marked];
        if (rows.length > 0) callShellNow("quarnel_mark_lines", ["number", "number"], [Math.min(...rows), Math.max(...rows)]);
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

    // The marked rows as the shell's copy gives them: in listing order, one line and LF each.
    copyText() {
      const rows = [...this.marked];
      if (rows.length === 0) return "";
      const at = module._malloc(rows.length * 4);
      module.HEAP32.set(rows, at >> 2);
      const text = module.UTF8ToString(module._quarnel_copy_lines(at, rows.length));
      module._free(at);
      return text;
    },

    colours(text, background) {
      const css = (ref) => `rgb(${ref & 0xFF}, ${(ref >> 8) & 0xFF}, ${(ref >> 16) & 0xFF})`;
      this.element.style.color = css(text);
      this.element.style.backgroundColor = css(background);
    },
  };

  // ---- copying: Ctrl+C in the list and the context menu's "Kopieren" ----
  const COPY_COMMAND = 3001;
  const copier = {
    wanted: false,
    copy() {
      this.wanted = true;
      document.execCommand("copy");
      this.wanted = false;
    },
    onCopy(event) {
      const inList = document.activeElement === list.element;
      if (busy || !(this.wanted || inList) || list.marked.size === 0) return;
      event.clipboardData.setData("text/plain", list.copyText());
      event.preventDefault();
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
    // The shell decides whether the current line counts: for a new text or case rule it does, for
    // the next and previous hits not.
    lastHex: null,
    run(backward) {
      const text = $("find-text").value;
      if ($("find-hex").checked) {
        const newSearch = text !== this.lastHex;
        this.lastHex = text;
        const hit = callShellNow("quarnel_find_hex", ["string", "number", "number"],
                                 [text, backward ? 1 : 0, newSearch ? 1 : 0]);
        if (hit === undefined) return;
        $("find-note").textContent = module.UTF8ToString(module._quarnel_find_note());
        if (hit >= 0) list.select(hit, true);
        return;
      }
      this.lastHex = null;
      const hit = callShellNow("quarnel_find", ["string", "number", "number", "number"],
                               [text, $("find-case").checked ? 1 : 0, backward ? 1 : 0, list.selected]);
      if (hit === undefined) return;
      $("find-note").textContent = module.UTF8ToString(module._quarnel_find_note());
      if (hit >= 0) list.select(hit, true);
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

  const BUTTON_KEYS = {1004: "Strg+O", 1007: "Strg+S", 1003: "Strg+P"};
  // The Linux viewer's keys for the buttons and the info box (Ctrl+Q stays the browser's own).
  const KEY_COMMANDS = {"ctrl+o": [1004, 1], "ctrl+s": [1007, 1], "ctrl+p": [1003, 1], "F1": [999, 0]};

  function onKey(event) {
    if (busy || !module || document.querySelector("dialog[open]")) return;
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
      const command = callShellNow("quarnel_address_box_command");
      if (command) callShell("quarnel_command", ["number", "number"], [command, 0]);
    } else if (name === "ctrl+g") {
      event.preventDefault();
      callShell("quarnel_go_to_address");
    } else if (event.altKey && (event.key === "ArrowLeft" || event.key === "ArrowRight")) {
      event.preventDefault();
      callShell(event.key === "ArrowLeft" ? "quarnel_go_back" : "quarnel_go_forward");
    } else if (control && event.key.toLowerCase() === "f") {
      event.preventDefault();
      finder.open();
    } else if (event.key === "F3") {
      event.preventDefault();
      if ($("find-bar").hidden || !$("find-text").value) finder.open();
      else finder.run(event.shiftKey);
    } else if (control && event.key.toLowerCase() === "c" && document.activeElement === list.element) {
      event.preventDefault();
      copier.copy();
    } else if (control && event.key.toLowerCase() === "a" && document.activeElement === list.element) {
      event.preventDefault();
      list.selectAll();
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
  function openDialog(caption, className, build) {
    return new Promise((resolve) => {
      const dialog = element("dialog", `box ${className}`);
      dialog.append(element("div", "caption", caption));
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
      body.append(element("div", "text", text.replace(/\r\n|\r/g, "\n")));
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

  // The open dialog: the browser's file picker inside a box of the viewer's, which a
  // dropped file also answers. The chosen file is put into the shell's store.
  function chooseOpenFile(title, filters) {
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
        const {bytes, size} = await readUserFile(file);
        putFile("quarnel_put_file", file.name, bytes, size);
        finish(`/${file.name}`);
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
      dialog.append(element("div", "caption", caption));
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
  const contextMenu = {
    open: false,
    show(rows, x, y) {
      const menu = $("context-menu");
      menu.replaceChildren();
      for (const row of rows.split("\n").filter((r) => r)) {
        const [id, checked, text] = row.split("\t");
        if (id === "0") {
          menu.append(element("hr"));
          continue;
        }
        const item = element("button", "item", text);
        item.type = "button";
        item.dataset.id = id;
        item.setAttribute("role", Number(id) === COPY_COMMAND ? "menuitem" : "menuitemradio");
        item.classList.toggle("checked", checked === "1");
        item.setAttribute("aria-checked", checked === "1" ? "true" : "false");
        item.addEventListener("click", () => {
          this.hide();
          if (Number(id) === COPY_COMMAND) {
            copier.copy();
            return;
          }
          // The shell hears of the choice only after the menu call has returned.
          setTimeout(() => callShell("quarnel_command", ["number", "number"], [Number(id), 0]), 0);
        });
        menu.append(item);
      }
      menu.hidden = false;
      const width = menu.offsetWidth;
      // Its right edge at the point, and the point itself left free for the next click.
      menu.style.left = `${Math.max(0, Math.floor(x) - width - 1)}px`;
      menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight))}px`;
      this.open = true;
    },
    hide() {
      $("context-menu").hidden = true;
      this.open = false;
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
          into.append(onBar ? element("span", "bar-separator", "|") : element("hr"));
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
            menu.classList.add("open");
            return;
          }
          const opening = !menu.classList.contains("open");
          this.closeAll();
          this.refreshRecent();
          menu.classList.toggle("open", opening);
          return;
        }
        this.closeAll();
        const id = Number(target.dataset.id);
        if (id) callShell("quarnel_command", ["number", "number"], [id, 0]);
      });
      bar.addEventListener("mouseover", (event) => {
        const sub = event.target.closest(".menu.sub");
        if (sub) sub.classList.add("open");
      });
      document.addEventListener("mousedown", (event) => {
        if (!event.target.closest("#menubar")) this.closeAll();
        if (!event.target.closest("#context-menu")) contextMenu.hide();
      });
    },
    closeAll() { document.querySelectorAll("#menubar .menu.open").forEach((menu) => menu.classList.remove("open")); },

    // The keyboard: Alt with an underlined letter opens its drop-down; in an open one the arrow
    // keys move and open, Enter chooses, Esc closes.
    onKey(event) {
      const open = [...document.querySelectorAll("#menubar .menu.open")];
      if (event.altKey && !event.ctrlKey && event.key.length === 1) {
        const title = [...document.querySelectorAll("#menubar > .menu > .popup")]
            .find((popup) => popup.querySelector("u")?.textContent.toLowerCase() === event.key.toLowerCase());
        if (!title) return false;
        this.closeAll();
        title.parentElement.classList.add("open");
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
        sub.classList.add("open");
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
      rule.style.left = `${Math.min(x1, x2)}px`;
      rule.style.top = `${Math.min(y1, y2)}px`;
      rule.style.width = `${Math.max(1, Math.abs(x2 - x1))}px`;
      rule.style.height = `${Math.max(1, Math.abs(y2 - y1))}px`;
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
    selectLine(index) {
      list.select(index, true);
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

  // A linked file of the page's own site; nothing is fetched from anywhere else.
  async function fetchLinkedFile(parameter) {
    const url = new URL(parameter, window.location.href);
    if (url.origin !== window.location.origin) return;
    let response;
    try {
      response = await fetch(url, {mode: "same-origin", credentials: "same-origin"});
    } catch {
      return;  // the shell reports the file as not opened
    }
    if (!response.ok || !response.body) return;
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
    putFile("quarnel_put_linked_file", parameter, bytes, length);
  }

  // A recent file is fetched from the site again before the shell opens it; one that cannot be
  // fetched any more is left out of the store, and the shell reports it gone.
  async function openRecent(index, link) {
    if (busy || !module) return;
    busy = true;
    try {
      if (module.ccall("quarnel_file_parameter_allowed", "number", ["string"], [link])) await fetchLinkedFile(link);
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
        const text = await file.text();
        await callShell("quarnel_put_steering", ["string"], [text]);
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

  async function start() {
    list.init();
    menuBar.init();
    finder.init();
    document.addEventListener("keydown", onKey);
    document.addEventListener("copy", (event) => copier.onCopy(event));
    wireWindow();
    $("window").hidden = false;
    try {
      module = await window.createQuarnel({page});
    } catch {
      // Opened as a file of the disk, or without WebAssembly: the page needs a web server.
      $("window").hidden = true;
      $("ended-text").textContent = "Quarnel konnte nicht geladen werden: die Seite braucht einen Webserver "
          + "und einen Browser mit WebAssembly.";
      $("restart").hidden = true;
      $("ended").hidden = false;
      return;
    }
    menuBar.build(module.UTF8ToString(module._quarnel_menu_rows()));
    menuBar.addRecent();
    document.body.dataset.loaded = "1";
    const parameter = new URLSearchParams(window.location.search).get("file") || "";
    if (parameter && callShellNow("quarnel_file_parameter_allowed", ["string"], [parameter])) {
      await fetchLinkedFile(parameter);
    }
    await callShell("quarnel_start", ["string"], [parameter]);
    document.body.dataset.started = "1";
  }

  // What the browser tests and the benchmark reach: the list's rows as the page holds them.
  window.quarnelPage = {
    get busy() { return busy; },
    get lineCount() { return list.count; },
    get selected() { return list.selected; },
    get marked() { return [...list.marked].sort((a, b) => a - b); },
    line: (index) => list.lineAt(index),
  };

  start();
})();
