; Kommandos hinter Startrahmen, die einen Titel vor ihren Code stellen: der
; Monitor zeigt ihn an, wenn er die Rahmen sucht. Der Titel ist kein Code.
        ORG 2000h
        DEFB 0,9,'K',0Dh
        DEFM "KOPIEREN",0
kopie:  LD HL,(185Bh)
        LD DE,(185Dh)
        LD BC,(185Fh)
        LDIR
        RET
        DEFB 0,9,'V',0Dh
        DEFM "VERGLEICHE",0Dh
vergl:  LD HL,(185Bh)
        LD DE,(185Dh)
        LD A,(DE)
        CP (HL)
        RET
        DEFB 0,9,'N',0Dh
        DEFM "NUL","L"+80h
null:   XOR A
        LD (185Bh),A
        RET
        END
