; Ein Kommando, dessen Datei mit drei Nullbytes vor dem Startrahmen
; beginnt; sein Text hinter RST 18h faengt mit "SCH" an wie eine
; Autostart-Sequenz.
        ORG 2000h
        DEFB 0,0,0
        DEFB 0,9,'S',0Dh
scmd:   RST 18h
        DEFB 0Ch
        DEFM "SCHACH","!"+80h
        LD HL,board
        LD B,64
sclr:   LD (HL),'.'
        INC HL
        DJNZ sclr
        RST 18h
        DEFM "SCH",0A0h
        LD A,(move)
        INC A
        LD (move),A
        RET
move:   DEFB 0
board:  DEFS 64
        END
