; Eine Grafikbibliothek in einer z80-Datei ohne Autostart (Startadresse
; 0000h): am Ladeanfang eine Sprungleiste, die Basic-Programme mit CALL
; anspringen. Die Routinen rechnen lange geradeaus, ehe sie zurueckkehren.
SCREEN  EQU 1000h
        ORG 4800h
vector: JP clear
        JP plot
        JP unplot
        JP line
        JP fill
xpos:   DEFB 0
ypos:   DEFB 0
mask:   DEFB 0
bitmask:
        DEFB 01h,02h,04h,08h,10h,20h,40h,80h
; den Bildschirm loeschen
clear:  LD HL,SCREEN
        LD DE,SCREEN+1
        LD BC,07FFh
        LD (HL),' '
        LDIR
        RET
; Punkt setzen: xpos, ypos geben die Stelle, Zeichen 80h+Maske
plot:   CALL address
        LD A,(HL)
        OR 80h
        LD C,A
        LD A,(mask)
        OR C
        LD (HL),A
        RET
unplot: CALL address
        LD A,(mask)
        CPL
        AND (HL)
        OR 80h
        LD (HL),A
        RET
; die Adresse des Zeichens und die Maske des Punktes, lang und geradeaus
address:
        LD A,(ypos)
        SRL A
        SRL A
        LD L,A
        LD H,0
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        LD A,(xpos)
        SRL A
        LD E,A
        LD D,0
        ADD HL,DE
        LD DE,SCREEN
        ADD HL,DE
        LD A,(xpos)
        AND 01h
        LD C,A
        LD A,(ypos)
        AND 03h
        ADD A,A
        ADD A,C
        LD E,A
        LD D,0
        PUSH HL
        LD HL,bitmask
        ADD HL,DE
        LD A,(HL)
        LD (mask),A
        POP HL
        LD A,H
        AND 1Fh
        OR 10h
        LD H,A
        RET
; eine Linie nach rechts, B Punkte lang
line:   PUSH BC
        CALL plot
        LD HL,xpos
        INC (HL)
        POP BC
        DJNZ line
        RET
; eine Flaeche, C Zeilen zu B Punkten
fill:   PUSH BC
        LD A,(xpos)
        PUSH AF
        CALL line
        POP AF
        LD (xpos),A
        LD HL,ypos
        INC (HL)
        POP BC
        DEC C
        JR NZ,fill
        RET
        END
